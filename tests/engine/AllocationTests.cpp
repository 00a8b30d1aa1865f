// Counts the allocations of the test program, to hold the engine to its promise that a frame in
// which nothing changes allocates nothing and draws nothing.
#include <atomic>
#include <cstdlib>
#include <new>

#include "EngineFixture.h"
#include "engine/animation/Animation.h"
#include "engine/assets/Templates.h"

namespace {
std::atomic<long> allocations{0};
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VARNOX_COUNT_WITH_SANITIZER 1
#endif
#endif

#ifdef VARNOX_COUNT_WITH_SANITIZER
// Under the sanitizers every allocation, operator new's included, calls this hook.
extern "C" void __sanitizer_malloc_hook(const volatile void*, std::size_t) { ++allocations; }
#else
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace Engine::Testing {
namespace {

using Still = EngineTest;

TEST_F(Still, AFrameInWhichNothingChangesAllocatesAndDrawsNothing) {
    ComponentRegistry registry;
    ComponentRegistry::RegisterEngine(registry);
    TemplateLibrary library(host->GetAssets(), registry);
    const long beforeLoad = allocations.load();
    Scene& demo = library.LoadScene("EngineTest/Scenes/Demo", world());
    ASSERT_GT(allocations.load(), beforeLoad) << "the counter counts";
    demo.Find("Lane")->SetActive(false); // the moving parts
    demo.Find("Studio")->SetActive(false);
    for (int i = 0; i < 10; ++i)
        host->RunFrame(1.0f / 60);
    const auto drawn = host->DrawnFrames();
    const long before = allocations.load();
    for (int i = 0; i < 30; ++i)
        host->RunFrame(1.0f / 60);
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_EQ(host->DrawnFrames(), drawn);

    // A press on nothing, and the frames after it, allocate nothing either once warmed up.
    Tap(Pixel({576, 400}));
    const long afterTap = allocations.load();
    Tap(Pixel({576, 400}));
    EXPECT_EQ(allocations.load() - afterTap, 0);
}

TEST_F(Still, AnimatedFramesBuildTheirPictureWithoutAllocatingOnceWarm) {
    ComponentRegistry registry;
    ComponentRegistry::RegisterEngine(registry);
    TemplateLibrary library(host->GetAssets(), registry);
    Scene& demo = library.LoadScene("EngineTest/Scenes/Demo", world());
    demo.Find("Lane/Runner")->GetComponent<Animator>()->SetTrigger("run");
    SceneObject* damage = demo.Find("Lane/Damage");
    int heard = 0;
    Event<int> hit;
    hit.AddPermanent([&](int amount) { heard += amount; });
    auto frame = [&] { // the processor's part of a frame; SDL and the driver allocate in theirs
        damage->SetActive(!damage->ActiveSelf()); // a damage number shown and hidden
        hit.Invoke(1);
        host->RunFrame(1.0f / 60, false);
        host->GetRenderer().Build(world());
    };
    for (int i = 0; i < 200; ++i)
        frame();
    const long before = allocations.load();
    for (int i = 0; i < 60; ++i)
        frame();
    EXPECT_EQ(allocations.load() - before, 0);
}

} // namespace
} // namespace Engine::Testing
