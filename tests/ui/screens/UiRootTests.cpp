/*
 * Builds a small main canvas from inline YAML and checks how UiRoot finds its windows by the
 * object names given in its fields, which of them it reports as open, and how blocking input
 * switches the touch blocker on and off.
 */
#include "ui/framework/common/CommonTasks.h"
#include "ui/framework/windows/UiHost.h"
#include "ui/screens/PresentationComponents.h"
#include "ui/screens/UiRoot.h"

namespace Game::UI::Testing {
namespace {

using Windows::UiRoot;

class UiRootTest : public UiHostTest {
protected:
    void SetUp() override {
        UiHostTest::SetUp();
        RegisterPresentationComponents(registry);
    }
};

TEST_F(UiRootTest, TheRegistryReportsOpenWindowsAndWorksTheTouchBlocker) {
    auto& root = templates->InstantiateText(R"(
name: Main
components:
  - Canvas: {order: 10}
  - UiRoot: {parent: Windows, touchBlocker: Blocker, battleTransition: Curtain}
children:
  - name: Windows
    rect: {stretch: true}
  - name: Curtain
    rect: {stretch: true}
    components: [{BattleTransition: {}}]
  - name: Blocker
    active: false
    rect: {stretch: true}
    components: [{Image: {color: "#00000000"}}, {TouchBlockerWindow: {}}]
)",
                                            "Main.yaml", *scene);
    UiRoot* registryRoot = root.GetComponent<UiRoot>();
    ASSERT_NE(registryRoot, nullptr);
    // Curtain is active in the template and so counts as open from the start, while Blocker begins
    // inactive and is left out.
    EXPECT_EQ(registryRoot->OpenWindows(), (std::vector<std::string>{"BattleTransition"}));
    EXPECT_FALSE(registryRoot->ArenaBattleTransition.IsOpen()) << "not assigned";

    auto block = Common::CommonTasks::BlockInput(*registryRoot, true);
    EXPECT_TRUE(block.IsDone());
    EXPECT_TRUE(registryRoot->IsBlocking());
    // The blocker is listed first although it opened last, so the list does not follow the order
    // of opening.
    EXPECT_EQ(registryRoot->OpenWindows(), (std::vector<std::string>{"TouchBlocker", "BattleTransition"}));
    // A frame is run before the raycast so that the newly activated blocker takes part in it.
    // Blocker is the last child and lies on top, and its image catches the press even though its
    // colour is fully transparent.
    Step();
    // The blocker catches the press meant for a button below it.
    EXPECT_EQ(ui().Raycast(Pixel({500, 300}))->Name(), "Blocker");
    auto unblock = Common::CommonTasks::BlockInput(*registryRoot, false);
    EXPECT_FALSE(registryRoot->IsBlocking());
}

} // namespace
} // namespace Game::UI::Testing
