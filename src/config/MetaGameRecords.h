#pragma once
/// The rows outside battle: the two summon sequences, the shop's offers and the store's products,
/// sounds, tutorial scripts, achievement tiers, attribution events and test devices.
#include "core/Decimal.h"
#include "core/Fields.h"
#include "values/BattleValues.h"
#include "values/Commerce.h"
#include "values/Currency.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Configs::Player {

/// One entry of the regular summon sequence: the n-th summon takes the row the table's circular
/// lookup finds for n.
struct RegularSummonConfig {
    static constexpr std::string_view FullName = "Game.Configs.Player.RegularSummonConfig";

    std::int32_t SequenceIndex = 0;
    /// The troop granted; -1 draws a troop of Rarity at random.
    std::int32_t UnitId = 0;
    UnitRarity Rarity = UnitRarity::None;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("SequenceIndex", &RegularSummonConfig::SequenceIndex),
                          Field("UnitId", &RegularSummonConfig::UnitId),
                          Field("Rarity", &RegularSummonConfig::Rarity)};
    }
};

/// The same for the special summon sequence.
struct SpecialSummonConfig {
    static constexpr std::string_view FullName = "Game.Configs.Player.SpecialSummonConfig";

    std::int32_t SequenceIndex = 0;
    std::int32_t UnitId = 0;
    UnitRarity Rarity = UnitRarity::None;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("SequenceIndex", &SpecialSummonConfig::SequenceIndex),
                          Field("UnitId", &SpecialSummonConfig::UnitId),
                          Field("Rarity", &SpecialSummonConfig::Rarity)};
    }
};

} // namespace Game::Configs::Player

namespace Game::Configs::Shop {

/// One shop offer. Its full name has no namespace, as the shop's records always had.
struct ShopCommerceConfig {
    static constexpr std::string_view FullName = "ShopCommerceConfig";

    Game::Commerce::CommerceTarget Target;
    std::string Title;
    /// Non-empty for a real-money offer: a ShopProductConfig::ProductId. Empty: paid with Price.
    std::string Sku;
    Game::Currency::PlayerCurrency Price;
    /// What the offer gives.
    std::vector<Game::Currency::PlayerCurrency> Product;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("Target", &ShopCommerceConfig::Target),
                          Field("Title", &ShopCommerceConfig::Title), Field("Sku", &ShopCommerceConfig::Sku),
                          Field("Price", &ShopCommerceConfig::Price),
                          Field("Product", &ShopCommerceConfig::Product)};
    }
};

/// One store product. Only ProductId is stored; the store layer fills in the rest once the store
/// is ready, which is why those members stay writable on a row that is otherwise read-only.
struct ShopProductConfig {
    static constexpr std::string_view FullName = "ShopProductConfig";
    /// The store id is this prefix followed by ProductId.
    static constexpr std::string_view StoreIdPrefix = "co.tarnwick.warfray.";

    std::string ProductId;
    mutable std::optional<std::string> ProductName;
    /// "-" for a product the store lists as unavailable; absent until the store is ready.
    mutable std::optional<std::string> LocalizedPriceString;
    /// The localized price, in IsoCurrencyCode.
    mutable std::optional<mox::core::Decimal> Price;
    mutable std::optional<std::string> IsoCurrencyCode;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("ProductId", &ShopProductConfig::ProductId)};
    }
};

} // namespace Game::Configs::Shop

namespace Game::Configs::Audio {

/// One sound, requested by its name.
struct SoundConfig {
    static constexpr std::string_view FullName = "Game.Configs.Audio.SoundConfig";

    std::string SoundType;
    /// Resource path of the clip.
    std::string Path;
    /// 0 to 1.
    float Volume = 0;
    bool Repeat = false;
    /// An effect restarts on the source that already holds its clip.
    bool OverrideSound = false;
    /// Without OverrideSound: plays as an overlapping one-shot.
    bool Multiple = false;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("SoundType", &SoundConfig::SoundType),
                          Field("Path", &SoundConfig::Path),
                          Field("Volume", &SoundConfig::Volume),
                          Field("Repeat", &SoundConfig::Repeat),
                          Field("OverrideSound", &SoundConfig::OverrideSound),
                          Field("Multiple", &SoundConfig::Multiple)};
    }
};

} // namespace Game::Configs::Audio

namespace Game::UI::Windows {
/// How a tutorial step advances and shows.
enum class TutorialType : std::int32_t {
    None = 0,
    Generic = 1,
    OtherInput = 2,
    WaitingForChange = 3
};
} // namespace Game::UI::Windows

namespace Game::Configs::Tutorial {

/// The dialogue box of a step. Positions and sizes are in the overlay's anchored units.
struct TutorialData {
    static constexpr std::string_view FullName = "Game.Configs.Tutorial.TutorialData";

    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;
    /// Degrees about the screen's normal.
    float Rotation = 0;
    float AnchorMinX = 0;
    float AnchorMinY = 0;
    float AnchorMaxX = 0;
    float AnchorMaxY = 0;
    /// Shown unchanged; the box shows only when it is not empty.
    std::string Text;
    bool Background = false;
    bool TextButton = false;
    /// 0 the villager, 1 the villain.
    std::int32_t Character = 0;
    /// 0 the speaker on the left, 1 on the right, anything else neither.
    std::int32_t DialoguePosition = 0;
    std::int32_t CharacterPose = 0;

    bool operator==(const TutorialData&) const = default;

    static constexpr auto Fields() {
        using mox::core::Field;
        using T = TutorialData;
        return std::tuple{Field("X", &T::X),
                          Field("Y", &T::Y),
                          Field("Width", &T::Width),
                          Field("Height", &T::Height),
                          Field("Rotation", &T::Rotation),
                          Field("AnchorMinX", &T::AnchorMinX),
                          Field("AnchorMinY", &T::AnchorMinY),
                          Field("AnchorMaxX", &T::AnchorMaxX),
                          Field("AnchorMaxY", &T::AnchorMaxY),
                          Field("Text", &T::Text),
                          Field("Background", &T::Background),
                          Field("TextButton", &T::TextButton),
                          Field("Character", &T::Character),
                          Field("DialoguePosition", &T::DialoguePosition),
                          Field("CharacterPose", &T::CharacterPose)};
    }
};

/// The one-key records: the key of an on-screen element, a button or an action; empty is none.
template <class Tag>
struct TutorialKey {
    static constexpr std::string_view FullName = Tag::FullName;

    std::string Key;
    bool operator==(const TutorialKey&) const = default;
    static constexpr auto Fields() { return std::tuple{mox::core::Field("Key", &TutorialKey::Key)}; }
};
struct PointerTag {
    static constexpr std::string_view FullName = "Game.Configs.Tutorial.PointerTutorialData";
};
struct HighlightTag {
    static constexpr std::string_view FullName = "Game.Configs.Tutorial.HighlightTutorialData";
};
struct ArrowTag {
    static constexpr std::string_view FullName = "Game.Configs.Tutorial.ArrowTutorialData";
};
struct ButtonTag {
    static constexpr std::string_view FullName = "Game.Configs.Tutorial.ButtonTutorialData";
};
struct ActionTag {
    static constexpr std::string_view FullName = "Game.Configs.Tutorial.ActionTutorialData";
};
using PointerTutorialData = TutorialKey<PointerTag>;
using HighlightTutorialData = TutorialKey<HighlightTag>;
using ArrowTutorialData = TutorialKey<ArrowTag>;
/// "tutorial_nextStep" names the dialogue's own continue button.
using ButtonTutorialData = TutorialKey<ButtonTag>;
using ActionTutorialData = TutorialKey<ActionTag>;

/// One step of a tutorial script.
struct TutorialStep {
    static constexpr std::string_view FullName = "Game.Configs.Tutorial.TutorialStep";

    Game::UI::Windows::TutorialType Type = Game::UI::Windows::TutorialType::None;
    TutorialData TextBox;
    PointerTutorialData Pointer;
    std::vector<HighlightTutorialData> Highlight;
    ArrowTutorialData Arrow;
    /// When not empty, the only button that may be pressed during the step.
    ButtonTutorialData Button;
    /// When not empty, the step runs this action of the tutorial director instead of a dialogue.
    ActionTutorialData Action;

    bool operator==(const TutorialStep&) const = default;

    static constexpr auto Fields() {
        using mox::core::Field;
        using S = TutorialStep;
        return std::tuple{Field("Type", &S::Type),       Field("TextBox", &S::TextBox),
                          Field("Pointer", &S::Pointer), Field("Highlight", &S::Highlight),
                          Field("Arrow", &S::Arrow),     Field("Button", &S::Button),
                          Field("Action", &S::Action)};
    }
};

/// One tutorial script, started by its name.
struct TutorialConfig {
    static constexpr std::string_view FullName = "Game.Configs.Tutorial.TutorialConfig";

    std::string Tutorial;
    std::vector<TutorialStep> Steps;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("Tutorial", &TutorialConfig::Tutorial),
                          Field("Steps", &TutorialConfig::Steps)};
    }
};

} // namespace Game::Configs::Tutorial

namespace Game::Configs::AchievementRoad {

/// One tier of the achievement road: claimable from Goal cups on.
struct AchievementTierConfig {
    static constexpr std::string_view FullName = "Game.Configs.AchievementRoad.AchievementTierConfig";

    std::int32_t Id = 0;
    std::int32_t Goal = 0;
    Game::Currency::CurrencyType Reward = Game::Currency::CurrencyType::None;
    std::int64_t RewardCount = 0;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("Id", &AchievementTierConfig::Id),
                          Field("Goal", &AchievementTierConfig::Goal),
                          Field("Reward", &AchievementTierConfig::Reward),
                          Field("RewardCount", &AchievementTierConfig::RewardCount)};
    }
};

} // namespace Game::Configs::AchievementRoad

namespace Game::Configs::Adjust {

/// One attribution event: the game's name for it and its tokens per platform.
struct AdjustData {
    static constexpr std::string_view FullName = "Game.Configs.Adjust.AdjustData";

    std::string EventName;
    std::string KeyIOS;
    std::string KeyAndroid;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("EventName", &AdjustData::EventName), Field("KeyIOS", &AdjustData::KeyIOS),
                          Field("KeyAndroid", &AdjustData::KeyAndroid)};
    }
};

} // namespace Game::Configs::Adjust

namespace Game::Configs::TestDevices {

/// A test device, by its persistent device id: attribution runs in its sandbox there.
struct Devices {
    static constexpr std::string_view FullName = "Game.Configs.TestDevices.Devices";

    std::string ID;
    std::string Description;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("ID", &Devices::ID), Field("Description", &Devices::Description)};
    }
};

} // namespace Game::Configs::TestDevices

template <>
inline constexpr auto mox::core::EnumMembers<Game::UI::Windows::TutorialType> =
    std::array{EnumMember{Game::UI::Windows::TutorialType::None, "None"},
               EnumMember{Game::UI::Windows::TutorialType::Generic, "Generic"},
               EnumMember{Game::UI::Windows::TutorialType::OtherInput, "OtherInput"},
               EnumMember{Game::UI::Windows::TutorialType::WaitingForChange, "WaitingForChange"}};
