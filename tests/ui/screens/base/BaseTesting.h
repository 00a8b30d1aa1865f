#pragma once
/// The achievement road's handler and windows over the real popup presenter and the built
/// templates: a road of four tiers (the last pays nothing), the wallet and record of a new player.
#include <memory>

#include "ui/flows/FlowTesting.h"
#include "ui/handlers/AchievementRoadHandler.h"
#include "ui/screens/menu/CurrencyTweens.h"

namespace Game::Services::FlowTesting {

using Game::Config::AchievementTierConfigTable;
using Game::Currency::CurrencyType;
using Game::Currency::PlayerCurrency;
using Game::UI::Handlers::AchievementRoadHandler;
using Game::UI::Windows::AchievementRoad::AchievementClaimed;
using Game::UI::Windows::AchievementRoad::TierData;
using Game::UI::Windows::AchievementRoad::TierState;

class AchievementRoadTest : public FlowTest {
protected:
    Tables Rows() override {
        Tables tables;
        tables.Set<AchievementTierConfigTable>(
            {{.Id = 1, .Goal = 10, .Reward = CurrencyType::Coins, .RewardCount = 100},
             {.Id = 2, .Goal = 30, .Reward = CurrencyType::Gems, .RewardCount = 5},
             {.Id = 3, .Goal = 60, .Reward = CurrencyType::SummonRegular, .RewardCount = 2},
             {.Id = 4, .Goal = 90, .Reward = CurrencyType::Coins, .RewardCount = 0}});
        return tables;
    }
    void Register(Runtime::ContainerBuilder& builder) override {
        FlowTest::Register(builder);
        // Made on first use, once the services exist; the registry and the services outlive the scope.
        builder.Register<UiRoot>([this](Runtime::LifetimeScope&) {
            return std::shared_ptr<UiRoot>(std::shared_ptr<void>(), uiRoot);
        });
        builder.Register<AchievementRoadHandler>([this](Runtime::LifetimeScope&) {
            return std::make_unique<AchievementRoadHandler>(*uiRoot, S().store, S().wallet, S().config,
                                                            claims.Broker, forward, S().telemetry);
        });
        // The reward window releases the top bar's numbers; these tests have no top bar, so its
        // tweens follow a wallet of their own, made before the services.
        builder.Register<Game::UI::Windows::CurrencyTweens>([this](Runtime::LifetimeScope&) {
            tweenStore.CreateEmpty();
            return std::make_unique<Game::UI::Windows::CurrencyTweens>(tweenChanges.Broker, tweenWallet,
                                                                       *loop);
        });
    }

    AchievementRoadHandler& Handler() { return scope->Resolve<AchievementRoadHandler>(); }
    void GiveCups(std::int64_t cups) {
        ASSERT_TRUE(S().wallet.TryDeposit(PlayerCurrency::Cups(cups),
                                          Currency::CurrencyOperationContext::IdleCoins()));
    }
    [[nodiscard]] std::vector<std::int32_t> Claimed() {
        const auto& tiers = S().Player().AchievementData->ClaimedTiers;
        return tiers ? *tiers : std::vector<std::int32_t>{};
    }

    Recorded<AchievementClaimed> claims;
    SilentLoads tweenLoads;
    PlayerData::PlayerDataStore tweenStore{tweenLoads, tweenLoads};
    Recorded<CurrencyChanged> tweenChanges;
    Recorded<UnlockedNewUnit> tweenUnlocks;
    PlayerCurrencyService tweenWallet{tweenStore, tweenChanges.Broker, tweenUnlocks.Broker};
};

} // namespace Game::Services::FlowTesting
