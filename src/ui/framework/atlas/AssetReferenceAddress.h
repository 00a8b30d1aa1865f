#pragma once
/// A UI sprite named by its atlas and its name in that atlas ("currency", "icon_coins_1"). The hash
/// is computed once, when the address is made, so a lookup of a loaded sprite hashes nothing.
/// Equal addresses have equal pair hashes first, then equal strings.
/// Names compare exactly: letter case counts.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Game::UI::Atlas {

class AssetReferenceAddress {
public:
    AssetReferenceAddress() : AssetReferenceAddress("", "") {}
    AssetReferenceAddress(std::string atlas, std::string sprite)
        : _atlas(std::move(atlas)),
          _sprite(std::move(sprite)),
          _hashValue(PairHash(_atlas, _sprite)),
          _hashCode(HashCode(_hashValue, _atlas, _sprite)) {}

    [[nodiscard]] const std::string& Atlas() const noexcept { return _atlas; }
    [[nodiscard]] const std::string& Sprite() const noexcept { return _sprite; }
    /// The key's hash: (pair hash x 397 ^ hash(atlas)) x 397 ^ hash(sprite), wrapping in 32 bits.
    [[nodiscard]] std::size_t Hash() const noexcept { return _hashCode; }
    /// "atlas/sprite", the engine's form of the address.
    [[nodiscard]] std::string Path() const { return _atlas + "/" + _sprite; }

    friend bool operator==(const AssetReferenceAddress& a, const AssetReferenceAddress& b) noexcept {
        return a._hashValue == b._hashValue && a._atlas == b._atlas && a._sprite == b._sprite;
    }

private:
    static std::uint32_t StringHash(std::string_view text) noexcept {
        return static_cast<std::uint32_t>(std::hash<std::string_view>{}(text));
    }
    static std::uint32_t PairHash(std::string_view atlas, std::string_view sprite) noexcept {
        return (StringHash(atlas) * 31U) ^ StringHash(sprite);
    }
    static std::uint32_t HashCode(std::uint32_t pair, std::string_view atlas,
                                  std::string_view sprite) noexcept {
        return (((pair * 397U) ^ StringHash(atlas)) * 397U) ^ StringHash(sprite);
    }

    std::string _atlas;
    std::string _sprite;
    std::uint32_t _hashValue;
    std::uint32_t _hashCode;
};

} // namespace Game::UI::Atlas

template <>
struct std::hash<Game::UI::Atlas::AssetReferenceAddress> {
    std::size_t operator()(const Game::UI::Atlas::AssetReferenceAddress& address) const noexcept {
        return address.Hash();
    }
};
