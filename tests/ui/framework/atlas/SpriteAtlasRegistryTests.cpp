/*
 * Tests how a sprite atlas registry turns an atlas-and-sprite address into a sprite, from plain
 * address values up to images and widgets in a scene. The fixture builds one registry over the
 * host's loop and loader and registers it with the container, so requests from scene components
 * and from the test body show up in the same load count. A request returns a task: tests run
 * frames until it is done, then read a result that is null when no sprite was found. The count of
 * loads started tells shared, repeated and avoided loads apart.
 */
#include "../windows/UiHost.h"
#include "ui/framework/atlas/AtlasImage.h"
#include "ui/framework/atlas/CurrencyIcons.h"
#include "ui/framework/atlas/SpriteAtlasRegistry.h"
#include "ui/framework/widgets/CommonWidgets.h"

namespace Game::UI::Testing {
namespace {

using Atlas::AssetReferenceAddress;
using Atlas::SpriteAtlasRegistry;
using Currency::CurrencyType;
using Currency::PlayerCurrency;

class Atlases : public UiHostTest {
protected:
    // Both the loop and the loader are dereferenced here, so they must exist before the base runs
    // this hook. The fixture keeps ownership of the registry and hands the builder a reference.
    void Register(Runtime::ContainerBuilder& builder) override {
        atlases = std::make_unique<SpriteAtlasRegistry>(*loop, *loader);
        builder.RegisterInstance(*atlases);
    }
    // The base goes first, while the registry still exists, because what it tears down may still
    // refer to the registry. Resetting the pointer first would leave those references dangling.
    void TearDown() override {
        UiHostTest::TearDown();
        atlases.reset();
    }
    std::unique_ptr<SpriteAtlasRegistry> atlases;
};

TEST(AssetReferenceAddresses, EqualStringsAreOneKeyAndLetterCaseCounts) {
    const AssetReferenceAddress a("currency", "icon_coins_1"), b("currency", "icon_coins_1");
    EXPECT_EQ(a, b);
    // Equal addresses must also hash alike, or a hash map would miss an entry stored under an
    // equal key.
    EXPECT_EQ(std::hash<AssetReferenceAddress>{}(a), std::hash<AssetReferenceAddress>{}(b));
    EXPECT_NE(a, AssetReferenceAddress("currency", "Icon_coins_1"));
    EXPECT_NE(a, AssetReferenceAddress("currency/icon", "coins_1"))
        << "the split matters, not the joined text";
}

TEST(AssetReferenceAddresses, EveryCurrencyWithABalanceHasAnIcon) {
    // Unit and None have no icon: their address still names the currency atlas, but its sprite
    // part is empty. The sprite names do not simply repeat the enum names, as SummonRegular gives
    // icon_common_1.
    const std::pair<CurrencyType, std::string_view> cases[] = {
        {CurrencyType::Coins, "icon_coins_1"},
        {CurrencyType::Cups, "icon_cups_1"},
        {CurrencyType::Gems, "icon_gems_1"},
        {CurrencyType::SummonRegular, "icon_common_1"},
        {CurrencyType::SummonSpecial, "icon_special_1"},
        {CurrencyType::Energy, "icon_energy_1"},
        {CurrencyType::Unit, ""},
        {CurrencyType::None, ""},
    };
    for (const auto& [type, sprite] : cases) {
        const AssetReferenceAddress address = Atlas::CurrencyIconAddress(type, 1);
        EXPECT_EQ(address.Atlas(), "currency");
        EXPECT_EQ(address.Sprite(), sprite) << static_cast<int>(type);
    }
}

TEST_F(Atlases, ManyRequestsForAnAtlasShareOneLoadAndLaterOnesAnswerAtOnce) {
    // All seven requests are made before any frame runs, so they meet while the atlas is still
    // unread and have to share its load.
    std::vector<Runtime::Task<Engine::SpritePtr>> requests;
    for (CurrencyType type : {CurrencyType::Coins, CurrencyType::Cups, CurrencyType::Gems,
                              CurrencyType::SummonRegular, CurrencyType::SummonSpecial, CurrencyType::Energy})
        requests.push_back(atlases->LoadSprite(Atlas::CurrencyIconAddress(type, 1)));
    // This one names a sprite the atlas lacks and must stay last: the checks below take it with
    // back(), and the loop over good sprites stops one short, covering indexes 0 to 5.
    requests.push_back(atlases->LoadSprite({"currency", "icon_coins_9"}));
    EXPECT_FALSE(requests.front().IsDone()) << "the atlas is read off the main thread";
    EXPECT_FALSE(atlases->IsLoaded("currency"));
    for (auto& request : requests)
        RunUntilDone(request);
    EXPECT_EQ(atlases->LoadsStarted(), 1);
    EXPECT_TRUE(atlases->IsLoaded("currency"));
    for (std::size_t i = 0; i + 1 < requests.size(); ++i)
        EXPECT_NE(requests[i].Result(), nullptr) << i;
    EXPECT_EQ(requests.back().Result(), nullptr) << "a sprite the atlas lacks";

    // No frame runs between this request and the check, so the answer has to come from the loaded
    // atlas, and the load count stays at 1.
    auto again = atlases->LoadSprite({"currency", "icon_gems_1"});
    ASSERT_TRUE(again.IsDone());
    EXPECT_NE(again.Result(), nullptr);
    EXPECT_EQ(atlases->LoadsStarted(), 1);
}

TEST_F(Atlases, AFailedAtlasEndsItsWaitersWithNullAndIsTriedAgain) {
    // Two different sprites of one missing atlas share a single failed load. The retry below
    // brings the count to 2, not 3, which shows both that the waiters shared and that the failure
    // was not remembered.
    auto first = atlases->LoadSprite({"no_such_atlas", "a"});
    auto second = atlases->LoadSprite({"no_such_atlas", "b"});
    RunUntilDone(first);
    RunUntilDone(second);
    EXPECT_EQ(first.Result(), nullptr);
    EXPECT_EQ(second.Result(), nullptr);
    EXPECT_TRUE(log.Contains("no_such_atlas"));
    EXPECT_FALSE(atlases->IsLoaded("no_such_atlas"));

    auto retry = atlases->LoadSprite({"no_such_atlas", "a"});
    RunUntilDone(retry);
    EXPECT_EQ(atlases->LoadsStarted(), 2) << "a later request tries the load again";
}

TEST_F(Atlases, SpritesCopiedWithTheCloneSuffixAreKnownByTheirOwnName) {
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    // Adding the atlas straight to the assets skips the file load, so the requests below need no
    // frames. The surface is freed right afterwards, so nothing may use the page's pixels after
    // this call.
    host->GetAssets().AddAtlas("copies", host->GetAssets().AtlasScale(),
                               "sprite coin(Clone) 0 0 4 4 0.5 0.5 0 0 0 0\n"
                               "sprite gem 4 0 4 4 0.5 0.5 0 0 0 0\n",
                               *page);
    SDL_FreeSurface(page);
    // The suffix is dropped from the key as well as from the sprite's name: "coin" finds the entry
    // written as coin(Clone), while asking for "coin(Clone)" gives null. The gem shows that a name
    // without the suffix passes through unchanged.
    auto coin = atlases->LoadSprite({"copies", "coin"});
    auto copy = atlases->LoadSprite({"copies", "coin(Clone)"});
    auto gem = atlases->LoadSprite({"copies", "gem"});
    ASSERT_TRUE(coin.IsDone()) << "an atlas already in memory answers at once";
    const Engine::SpritePtr renamed = coin.Result();
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(renamed->Name, "coin");
    EXPECT_EQ(renamed->Region.w, 4);
    EXPECT_EQ(copy.Result(), nullptr);
    const Engine::SpritePtr plain = gem.Result();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Name, "gem");
}

// Gem has only an address, so its sprite can come from nowhere but the atlas. Stray starts with a
// sprite of its own and an address that is not in the catalogue, to show that a failed lookup does
// not clear it.
constexpr std::string_view AtlasImages = R"(
name: Shelf
rect: {size: [400, 100]}
children:
  - name: Gem
    rect: {size: [40, 40]}
    components: [{AtlasImage: {address: {atlas: currency, sprite: icon_gems_1}, preserveAspect: true}}]
  - name: Stray
    rect: {size: [40, 40]}
    components: [{AtlasImage: {sprite: kit/white, address: {atlas: no_such_atlas, sprite: a}}}]
)";

TEST_F(Atlases, SceneImagesFindTheirAtlasByTheCataloguesKeysOnceTheyAreRead) {
    const Atlas::ReferenceAtlasedSprite gem{.AssetId = "currency", .SubObjectName = "icon_gems_1"};
    // Without the naming a scene key cannot be resolved, so the task ends at once with null. It
    // neither waits for the catalogue nor starts a load.
    auto early = atlases->LoadSprite(gem);
    ASSERT_TRUE(early.IsDone());
    EXPECT_EQ(early.Result(), nullptr) << "before the catalogue is read, no key is known";
    EXPECT_EQ(atlases->LoadsStarted(), 0);

    auto naming = atlases->PreloadNaming();
    RunUntilDone(naming, 0); // frames of no game time: the catalogue is read before any wait runs out
    EXPECT_EQ(atlases->TryGetPrimaryName(gem), "currency");
    // Keys are matched with their letter case, so "Currency" is as unknown as a missing atlas.
    // Both give an empty optional.
    EXPECT_EQ(atlases->TryGetPrimaryName({.AssetId = "Currency", .SubObjectName = ""}), std::nullopt);
    EXPECT_EQ(atlases->TryGetPrimaryName({.AssetId = "no_such_atlas", .SubObjectName = "a"}), std::nullopt);

    Engine::SceneObject& canvas = MakeCanvas("Canvas");
    Engine::SceneObject& shelf = templates->InstantiateText(AtlasImages, "Shelf.yaml", *scene, &canvas);
    auto* shown = shelf.Find("Gem")->GetComponent<Atlas::AtlasImage>();
    auto* stray = shelf.Find("Stray")->GetComponent<Atlas::AtlasImage>();
    EXPECT_TRUE(shown->PreserveAspect) << "an atlas image reads the image's fields";
    // The result of this wait is not read, so the assert below guards the dereference in case the
    // sprite never came.
    RunUntil([&] { return shown->GetSprite() != nullptr; });
    ASSERT_NE(shown->GetSprite(), nullptr);
    EXPECT_EQ(shown->GetSprite()->Name, "icon_gems_1");
    ASSERT_NE(stray->GetSprite(), nullptr);
    EXPECT_EQ(stray->GetSprite()->Name, "white") << "a key the catalogue lacks leaves the image as it was";
    EXPECT_EQ(atlases->LoadsStarted(), 1) << "the unknown key loads nothing";
    EXPECT_TRUE(host->GetAssets().TakeFaults().empty());
}

TEST_F(Atlases, WidgetsShowTheirIconsAndAmounts) {
    Engine::SceneObject& canvas = MakeCanvas("Canvas");
    Engine::Image& abilityIcon = MakeImage(canvas, "Ability", {100, 100}, {60, 60});
    auto& ability = abilityIcon.Owner().AddComponent<Common::GeneralAbility>();
    // The component is added in code, not read from a scene, so its references are set by hand
    // before SetUp uses them.
    ability.Icon = &abilityIcon;

    ability.SetUp(Common::SpecialAbility::None);
    EXPECT_EQ(abilityIcon.GetColor(), Engine::Color::Clear());
    EXPECT_EQ(atlases->LoadsStarted(), 0) << "no ability loads nothing";

    ability.SetUp(Common::SpecialAbility::Gunner);
    EXPECT_EQ(abilityIcon.GetColor(), Engine::Color::White()) << "shown before its picture comes";
    RunUntil([&] { return abilityIcon.GetSprite() != nullptr; });
    ASSERT_NE(abilityIcon.GetSprite(), nullptr);
    EXPECT_EQ(abilityIcon.GetSprite()->Name, "rocket_rain_icn");

    Engine::Image& coinIcon = MakeImage(canvas, "Coin", {300, 100}, {40, 40});
    Engine::Label& amount = canvas.CreateChild("Amount").AddComponent<Engine::Label>();
    auto& item = coinIcon.Owner().AddComponent<Common::SimpleCurrencyItem>();
    item.Icon = &coinIcon;
    item.Amount = &amount;
    item.SetUp(PlayerCurrency::Coins(1500));
    EXPECT_EQ(amount.Text(), "1500") << "no grouping, no suffix";
    RunUntil([&] { return coinIcon.GetSprite() != nullptr; });
    ASSERT_NE(coinIcon.GetSprite(), nullptr);
    EXPECT_EQ(coinIcon.GetSprite()->Name, "icon_coins_1");

    Engine::SceneObject& on = canvas.CreateChild("On");
    Engine::SceneObject& off = canvas.CreateChild("Off");
    auto& toggle = canvas.AddComponent<Common::SwitchItem>();
    toggle.On = &on;
    toggle.Off = &off;
    toggle.SetSwitch(true);
    EXPECT_TRUE(on.ActiveSelf());
    EXPECT_FALSE(off.ActiveSelf());
    // The active flags would look the same even if they had been switched off and on again. An
    // unchanged hierarchy version shows that the second call touched nothing.
    const std::uint64_t version = world().HierarchyVersion();
    toggle.SetSwitch(true);
    EXPECT_EQ(world().HierarchyVersion(), version) << "the same state twice changes nothing";
}

} // namespace
} // namespace Game::UI::Testing
