#pragma once
/// A UI sprite named by its atlas and its name in that atlas ("currency", "icon_coins_1"). The hash
/// is computed once, when the address is made, so a lookup of a loaded sprite hashes nothing.
/// Names compare exactly: letter case counts.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Game::UI::Atlas {

class AssetReferenceAddress {
public:
    AssetReferenceAddress() : AssetReferenceAddress("", "") {}
    AssetReferenceAddress(std::string atlas, std::string sprite)
        : _atlas(std::move(atlas)), _sprite(std::move(sprite)), _hash(Combine(_atlas, _sprite)) {}

    [[nodiscard]] const std::string& Atlas() const noexcept { return _atlas; }
    [[nodiscard]] const std::string& Sprite() const noexcept { return _sprite; }
    [[nodiscard]] std::size_t Hash() const noexcept { return _hash; }
    /// "atlas/sprite", the engine's form of the address.
    [[nodiscard]] std::string Path() const { return _atlas + "/" + _sprite; }

    friend bool operator==(const AssetReferenceAddress& a, const AssetReferenceAddress& b) noexcept {
        return a._hash == b._hash && a._atlas == b._atlas && a._sprite == b._sprite;
    }

private:
    static std::size_t Combine(std::string_view atlas, std::string_view sprite) noexcept {
        const std::size_t a = std::hash<std::string_view>{}(atlas);
        const std::size_t s = std::hash<std::string_view>{}(sprite);
        return (a * 397) ^ s;
    }

    std::string _atlas;
    std::string _sprite;
    std::size_t _hash;
};

} // namespace Game::UI::Atlas

template <>
struct std::hash<Game::UI::Atlas::AssetReferenceAddress> {
    std::size_t operator()(const Game::UI::Atlas::AssetReferenceAddress& address) const noexcept {
        return address.Hash();
    }
};
