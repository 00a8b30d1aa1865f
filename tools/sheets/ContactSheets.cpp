#include "ContactSheets.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <stdexcept>

#include <SDL2/SDL.h>
#include <glm/glm.hpp>
#include <yaml-cpp/yaml.h>

#include "battle/presentation/BattleComponents.h"
#include "battle/presentation/UnitRig.h"
#include "battle/presentation/WarfrayCamera.h"
#include "battle/presentation/WarfrayParallaxHolder.h"
#include "engine/animation/Animation.h"
#include "engine/app/EngineHost.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Templates.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/Label.h"

namespace Tools::Sheets {
namespace {

using Engine::Color;
using Engine::SceneObject;

/// Pixels to a lane unit: the battle's closest zoom shows ten units on a 640-pixel-high window.
constexpr float PixelsPerUnit = 64;
/// The battle shows a rig under a holder of this scale (Prefabs/Battle/Unit and Building).
constexpr float StageScale = 1.75f;
constexpr float Step = 0.01f; // seconds of a frame

// Sheet layout, in pixels.
constexpr float Header = 70;
constexpr float LabelWidth = 150;
constexpr float GroundHeight = 16;
constexpr float Gap = 24;

const Color Backdrop = Color::FromHex("#DCEAF7").value_or(Color::White());
const Color Lane = Color::FromHex("#F2D08F").value_or(Color::White());
const Color LaneMark = Color::FromHex("#B9773F").value_or(Color::Black());
const Color Ink = Color::FromHex("#22203A").value_or(Color::Black());
const Color Hit = Color::FromHex("#F0503F").value_or(Color::Black());

struct Chapter {
    const char* Key;      // file names
    const char* Template; // content/battle/Levels
    int Level;            // the level whose light and props are shown: the boss's, with every prop
    const char* Fort;
    const char* Citadel;
    std::vector<const char*> Robots;
    const char* Boss;
};

const std::vector<Chapter>& Chapters() {
    static const std::vector<Chapter> chapters{
        {"1-clover",
         "Levels/CloverVale",
         9,
         "enemy/fort",
         "enemy/citadel",
         {"enemy/nipper", "enemy/tinhead", "enemy/clobber"},
         "boss/big_thresher"},
        {"2-dunes",
         "Levels/BiscuitDunes",
         10,
         "enemy/fort_dunes",
         "enemy/citadel_dunes",
         {"enemy/binlid", "enemy/kettle", "enemy/fuse"},
         "boss/drillipede"},
        {"3-peaks",
         "Levels/MittenPeaks",
         10,
         "enemy/fort_peaks",
         "enemy/citadel_peaks",
         {"enemy/buzzbolt", "enemy/springer", "enemy/tinhead"},
         "boss/old_icebox"},
        {"4-marsh",
         "Levels/LanternMarsh",
         10,
         "enemy/fort_marsh",
         "enemy/citadel_marsh",
         {"enemy/oiler", "enemy/stilts", "enemy/nipper"},
         "boss/boiler_toad"},
        {"5-works",
         "Levels/SprokkWorks",
         10,
         "enemy/fort_works",
         "enemy/citadel_works",
         {"enemy/clobber", "enemy/kettle", "enemy/stilts"},
         "boss/grand_cuckoo"},
    };
    return chapters;
}

bool Contains(const std::string& text, const std::string& part) {
    return part.empty() || text.find(part) != std::string::npos;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string Seconds(float seconds) { return Number(seconds) + "s"; }

/// The lower-left and upper-right corners of the shown sprites under `root`, in the units of
/// `space` (`root`'s own when null).
struct Bounds {
    glm::vec2 Min{1e9f, 1e9f}, Max{-1e9f, -1e9f};
    [[nodiscard]] bool Empty() const { return Min.x > Max.x; }
    [[nodiscard]] glm::vec2 Size() const { return Empty() ? glm::vec2(0) : Max - Min; }
};

Bounds SpriteBounds(const SceneObject& root, const SceneObject* space = nullptr) {
    std::vector<Engine::SpriteRenderer*> sprites;
    root.GetComponentsInChildren(sprites, false);
    const glm::mat3 toRoot = glm::inverse((space ? *space : root).WorldMatrix());
    Bounds bounds;
    for (const Engine::SpriteRenderer* renderer : sprites) {
        const Engine::SpritePtr& sprite = renderer->GetSprite();
        if (!sprite || renderer->GetColor().A < 0.05f) continue;
        const glm::vec2 size = sprite->Size(), low = -sprite->Pivot * size;
        const glm::mat3 m = toRoot * renderer->Owner().WorldMatrix();
        for (const glm::vec2 corner :
             {low, low + glm::vec2(size.x, 0), low + glm::vec2(0, size.y), low + size}) {
            const glm::vec2 p = m * glm::vec3(corner, 1);
            bounds.Min = glm::min(bounds.Min, p);
            bounds.Max = glm::max(bounds.Max, p);
        }
    }
    return bounds;
}

/// One offscreen window with the content loaded, a camera that maps a pixel of the sheet to
/// 1/64 of a scene unit with (0, 0) at its top left, and the means to draw plain boxes and text.
class Canvas {
public:
    Canvas(const SheetOptions& options, int width, int height) : _width(width), _height(height) {
        Engine::HostOptions host;
        host.Width = width;
        host.Height = height;
        host.Offscreen = true;
        host.Resizable = false;
        host.Audio = false;
        host.AssetRoot = options.Assets;
        _host = std::make_unique<Engine::EngineHost>(host);
        _scene = &_host->GetWorld().CreateScene("Sheet");
        Engine::ComponentRegistry::RegisterEngine(_registry);
        Game::Battle::RegisterBattleComponents(_registry);
        _templates = std::make_unique<Engine::TemplateLibrary>(_host->GetAssets(), _registry);

        SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
        _white = std::make_shared<Engine::Texture>(_host->GetRenderer().Native(), white, "sheet-white");
        SDL_FreeSurface(white);
    }

    Engine::EngineHost& Host() { return *_host; }
    Engine::Scene& Scene() { return *_scene; }
    Engine::TemplateLibrary& Templates() { return *_templates; }

    /// A camera for the sheet's own layout.
    void LayoutCamera() {
        SceneObject& object = _scene->CreateRoot("Camera");
        object.SetLocalPosition({_width / 2.0f / PixelsPerUnit, -_height / 2.0f / PixelsPerUnit});
        object.SetLocalDepth(-200);
        Engine::Camera& camera = object.AddComponent<Engine::Camera>();
        camera.OrthographicSize = _height / 2.0f / PixelsPerUnit;
        camera.ClearColor = Backdrop;
    }

    /// Scene units of a sheet pixel.
    static glm::vec2 At(float x, float y) { return {x / PixelsPerUnit, -y / PixelsPerUnit}; }

    /// A filled box with its top left at pixel (x, y).
    SceneObject& Box(float x, float y, float w, float h, Color color, float depth = 50) {
        SceneObject& box = _scene->CreateRoot("Box");
        box.SetLocalPosition(At(x + w / 2, y + h / 2));
        box.SetLocalDepth(depth);
        auto& sprite = box.AddComponent<Engine::SpriteRenderer>();
        // A square of the white pixel, stretched to the box's width.
        sprite.SetTexture(_white, h / PixelsPerUnit);
        box.SetLocalScale({w / std::max(h, 1e-3f), 1});
        sprite.SetColor(color);
        return box;
    }

    /// A line of text, its top left at pixel (x, y).
    void Text(float x, float y, const std::string& text, float size = 20, Color color = Ink,
              float width = 600) {
        SceneObject& object = _scene->CreateRoot("Text");
        object.SetLocalPosition(At(x, y));
        object.SetLocalDepth(-50);
        auto& label = object.AddComponent<Engine::WorldLabel>();
        label.Box = {width / PixelsPerUnit, size * 1.6f / PixelsPerUnit};
        label.Pivot = {0, 1};
        Engine::TextStyle style;
        style.Font = Engine::FontRole::Title;
        style.Size = size / PixelsPerUnit;
        style.Wrap = false;
        style.Horizontal = Engine::HorizontalAlign::Left;
        label.SetStyle(style);
        label.SetColor(color);
        label.SetText(text);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            _host->RunFrame(Step, false);
    }

    void Shot(const std::filesystem::path& file) {
        std::filesystem::create_directories(file.parent_path());
        Frames(1);
        if (!_host->Screenshot(file.string())) throw std::runtime_error("cannot write " + file.string());
        if (const auto faults = _host->GetAssets().TakeFaults(); !faults.empty())
            for (const std::string& fault : faults)
                std::fprintf(stderr, "%s: %s\n", file.filename().string().c_str(), fault.c_str());
    }

private:
    int _width, _height;
    std::unique_ptr<Engine::EngineHost> _host;
    Engine::Scene* _scene = nullptr;
    Engine::ComponentRegistry _registry;
    std::unique_ptr<Engine::TemplateLibrary> _templates;
    std::shared_ptr<Engine::Texture> _white;
};

/// A rig shown under a holder as the battle shows it: scaled, and mirrored for the robots' side.
SceneObject& Hold(Canvas& canvas, const std::string& path, glm::vec2 feet, float scale, bool mirrored,
                  float depth = 0) {
    SceneObject& holder = canvas.Scene().CreateRoot("Holder");
    holder.SetLocalPosition(feet);
    holder.SetLocalDepth(depth);
    holder.SetLocalScale({mirrored ? -scale : scale, scale});
    return canvas.Templates().Instantiate(path, canvas.Scene(), &holder);
}

bool EnemySide(const std::string& address) {
    return address.starts_with("enemy/") || address.starts_with("boss/") || address.ends_with("_bot");
}

bool IsScenery(const std::string& address) {
    return address.starts_with("general_") && !address.starts_with("general_player_");
}

struct Catalogue {
    std::map<std::string, std::string> Addresses; // address -> template
    /// Each rig once, by template, with the first address that shows it.
    std::map<std::string, std::string> Rigs;
};

Catalogue ReadCatalogue(const Engine::Assets& assets) {
    Catalogue catalogue;
    const YAML::Node file = YAML::LoadFile((assets.Root() / "Units/Catalogue.yaml").string());
    for (const auto& entry : file["addresses"]) {
        const auto address = entry.first.as<std::string>();
        const auto path = entry.second.as<std::string>();
        catalogue.Addresses[address] = path;
        if (!IsScenery(address)) catalogue.Rigs.emplace(path, address);
    }
    return catalogue;
}

/// One cell of a row: the state it plays and how long it has played when the sheet is shot.
struct Cell {
    SceneObject* Rig = nullptr;
    std::string State;
    float Time = 0;
};

/// The moments of a row: spread over a looping clip's cycle, or over a one-off clip from start to
/// end. The attack runs on into its follow-through, with the moment the battle lands it among them.
std::vector<float> Moments(const Engine::AnimatorController& controller, const Engine::AnimatorState& state,
                           int frames, float& landsAt) {
    const float length = state.Clip ? state.Clip->Length / std::max(std::abs(state.Speed), 1e-3f) : 0;
    landsAt = -1;
    std::vector<float> times;
    if (state.Name == "Attack") {
        float strike = 0;
        if (const Engine::AnimatorState* next = controller.Find(state.Next); next && next->Clip)
            strike = next->Clip->Length / std::max(std::abs(next->Speed), 1e-3f);
        landsAt = length;
        times = {0, length / 2, length, length + strike / 3, length + strike * 2 / 3, length + strike};
        return times;
    }
    const bool loop = state.Clip && state.Clip->Loop;
    for (int i = 0; i < frames; ++i)
        times.push_back(loop ? length * static_cast<float>(i) / static_cast<float>(frames)
                             : length * static_cast<float>(i) / static_cast<float>(std::max(frames - 1, 1)));
    return times;
}

/// Puts every cell's animator into its state so that each has played its own time at the shot.
void PlayToTimes(Canvas& canvas, std::vector<Cell>& cells) {
    canvas.Frames(2); // woken, in their default state
    int longest = 0;
    for (const Cell& cell : cells)
        longest = std::max(longest, static_cast<int>(std::lround(cell.Time / Step)));
    for (int frame = longest; frame >= 0; --frame) {
        for (Cell& cell : cells)
            if (static_cast<int>(std::lround(cell.Time / Step)) == frame)
                if (auto* animator = cell.Rig->GetComponent<Engine::Animator>()) animator->Play(cell.State);
        if (frame > 0) canvas.Frames(1);
    }
}

std::filesystem::path RigSheet(const SheetOptions& options, const std::string& path,
                               const std::string& address, const std::map<std::string, float>& speeds) {
    float bigCell = 0, rowHeight = 0;
    // Measure the rig and read its states on a scratch window first.
    std::vector<const Engine::AnimatorState*> states;
    std::shared_ptr<const Engine::AnimatorController> controller;
    Bounds bounds;
    {
        Canvas scratch(options, 320, 320);
        SceneObject& rig = scratch.Templates().Instantiate(path, scratch.Scene());
        scratch.Frames(2);
        bounds = SpriteBounds(rig);
        if (const auto* animator = rig.GetComponent<Engine::Animator>()) controller = animator->Controller;
    }
    if (!controller) throw std::runtime_error(path + " has no animator");
    for (const Engine::AnimatorState& state : controller->States)
        if (state.Name != "AttackStrike" && (options.State.empty() || state.Name == options.State))
            states.push_back(&state); // the follow-through is shown in the attack's row
    if (states.empty()) throw std::runtime_error(path + " has no state " + options.State);
    const int frames = std::max(options.Frames, options.State == "Attack" || options.State.empty() ? 6 : 1);
    const float framesPerRow = static_cast<float>(frames);
    const bool mirrored = EnemySide(address);
    const glm::vec2 size = bounds.Size();
    // Enlarged: a trooper at about two and a half times its battle size, a boss or a fort at one
    // and a half; the cells leave room for a lunge or a fall.
    const float battleHeight = std::max(size.y * StageScale * PixelsPerUnit, 1.0f);
    const float big = StageScale * std::clamp(300.0f / battleHeight, 1.5f, 2.6f);
    bigCell = std::max(size.x * big * PixelsPerUnit * 1.45f, 280.0f);
    rowHeight = size.y * big * PixelsPerUnit * 1.3f + 80;
    const float smallCell = std::max(size.x * StageScale * PixelsPerUnit * 1.25f, 70.0f);
    const float width = LabelWidth + framesPerRow * bigCell + Gap + framesPerRow * smallCell + Gap;
    const float height = Header + rowHeight * static_cast<float>(states.size()) + 10;

    Canvas canvas(options, static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)));
    canvas.LayoutCamera();
    const std::string name = std::filesystem::path(path).filename().string();
    const auto speed = speeds.find(path);
    canvas.Text(12, 12,
                name + "  (" + address + ", " + (mirrored ? "robots' side, facing left" : "player's side") +
                    ")" + (speed != speeds.end() ? "  runs " + Number(speed->second) + " lane units/s" : ""),
                34, Ink, width - 24);
    canvas.Text(LabelWidth + framesPerRow * bigCell + Gap, 20, "at battle size (closest zoom)", 22, Ink, 500);

    std::vector<Cell> cells;
    for (std::size_t row = 0; row < states.size(); ++row) {
        const Engine::AnimatorState& state = *states[row];
        const float top = Header + rowHeight * static_cast<float>(row);
        const float ground = top + rowHeight - 34;
        float landsAt = -1;
        const std::vector<float> times = Moments(*controller, state, frames, landsAt);
        const float length = state.Clip ? state.Clip->Length : 0;
        canvas.Text(12, top + 14, state.Name, 30);
        canvas.Text(12, top + 54, Seconds(length) + (state.Clip && state.Clip->Loop ? " loop" : ""), 20);
        if (!state.Next.empty()) canvas.Text(12, top + 84, "then " + state.Next, 20);
        canvas.Box(0, top + rowHeight - 2, width, 2, Color{0.6f, 0.66f, 0.78f, 1});
        for (std::size_t i = 0; i < times.size(); ++i) {
            const float t = times[i];
            const float x = LabelWidth + bigCell * static_cast<float>(i);
            const float centre = x + bigCell / 2;
            // The ground, with marks that slide back as the unit runs over it.
            canvas.Box(x + 6, ground, bigCell - 12, GroundHeight, Lane, 60);
            // A lane unit of the battle is `big / StageScale` scene units here.
            const bool runs = state.Name == "Run" && speed != speeds.end();
            const float unit = big / StageScale, spacing = 0.5f * unit;
            const float shift = runs ? std::fmod(speed->second * t * unit, spacing) : 0;
            const float back = mirrored ? 1.0f : -1.0f; // the ground slides away behind the runner
            for (float mark = -spacing * 6; mark <= spacing * 6; mark += spacing) {
                const float mx = centre + (mark + back * shift) * PixelsPerUnit;
                if (mx < x + 8 || mx > x + bigCell - 12) continue;
                canvas.Box(mx, ground, 4, GroundHeight, LaneMark, 59);
            }
            const bool lands = landsAt >= 0 && std::abs(t - landsAt) < Step / 2;
            canvas.Text(x + 10, top + 8, Seconds(t) + (lands ? "  lands" : ""), 22, lands ? Hit : Ink,
                        bigCell);
            if (lands) canvas.Box(x + 4, top + 4, bigCell - 8, 3, Hit, 40);
            cells.push_back({&Hold(canvas, path, Canvas::At(centre, ground), big, mirrored), state.Name, t});
            // The same moment at battle size.
            const float sx = LabelWidth + framesPerRow * bigCell + Gap + smallCell * static_cast<float>(i);
            canvas.Box(sx + 2, ground, smallCell - 4, GroundHeight / 2, Lane, 60);
            cells.push_back(
                {&Hold(canvas, path, Canvas::At(sx + smallCell / 2, ground), StageScale, mirrored),
                 state.Name, t});
            if (lands) canvas.Box(sx + 2, top + 30, smallCell - 4, 3, Hit, 40);
        }
    }
    PlayToTimes(canvas, cells);
    const std::filesystem::path file =
        options.Out / "rigs" / (name + (options.State.empty() ? "" : "-" + options.State) + ".png");
    canvas.Shot(file);
    return file;
}

/// A chapter's scenery on the game's window, as the battle frames it: the camera set up for a
/// level of `width` units, then zoomed and panned; with or without a line-up standing in it.
std::vector<std::filesystem::path> ScenerySheets(const SheetOptions& options, const Chapter& chapter,
                                                 const Catalogue& catalogue) {
    std::vector<std::filesystem::path> files;
    constexpr double LevelWidth = 40;
    struct View {
        const char* Name;
        float Zoom; // pinch distance: 0 is the closest zoom, a large one the widest
        float Pan;  // drag pixels: negative moves the view along the lane towards the robots
        bool Lineup;
    };
    const View views[] = {{"near", 0, 0, false},       {"near-mid", 0, -560, false},
                          {"far", 1000, 0, false},     {"far-mid", 1000, -300, false},
                          {"battle-near", 0, 0, true}, {"battle-far", 1000, 0, true}};
    for (const View& view : views) {
        Canvas canvas(options, 1280, 640);
        SceneObject& scenery = canvas.Templates().Instantiate(chapter.Template, canvas.Scene());
        auto* holder = scenery.GetComponent<Game::Battle::WarfrayParallaxHolder>();
        if (!holder) throw std::runtime_error(std::string(chapter.Template) + " has no parallax holder");
        SceneObject& cameraObject = canvas.Scene().CreateRoot("Camera");
        cameraObject.SetLocalDepth(-200);
        Engine::Camera& camera = cameraObject.AddComponent<Engine::Camera>();
        camera.OrthographicSize = Game::Battle::WarfrayCamera::DefaultOrthographicSize;
        auto& battleCamera = cameraObject.AddComponent<Game::Battle::WarfrayCamera>();
        battleCamera.BattleCamera = &camera;
        canvas.Frames(1);
        holder->ShowLevel(chapter.Level);
        battleCamera.SetUp(LevelWidth, holder->DefaultCameraY, holder->MaxCameraZoomOut,
                           holder->ZoomedOutYOffset);
        holder->SetParallax(&camera);
        battleCamera.ZoomCamera(view.Zoom);
        canvas.Frames(2);
        battleCamera.MoveCamera(view.Pan);
        canvas.Frames(2);
        std::vector<Cell> cells;
        if (view.Lineup) {
            // As the battle places them: bases on the lane's back line, troops in its band.
            const float left = cameraObject.LocalPosition().x - camera.OrthographicSize * 2 + 1.6f;
            const auto place = [&](const std::string& address, float x, float y, const char* state, float t) {
                const auto it = catalogue.Addresses.find(address);
                if (it == catalogue.Addresses.end()) throw std::runtime_error("no rig for " + address);
                SceneObject& rig = Hold(canvas, it->second, {x, y}, StageScale, EnemySide(address),
                                        y > -3.45f ? 1.0f : 0.5f);
                cells.push_back({&rig, state, t});
            };
            place("player_tower_1", left, -3.5f, "Idle", 0.3f);
            place("general_player_1_1", left, -3.5f, "Idle", 0.3f);
            const char* troops[] = {"troop_player_1_1", "troop_player_1_2", "troop_player_1_5",
                                    "troop_player_1_6", "troop_player_1_9"};
            float x = left + 3.4f;
            int n = 0;
            for (const char* troop : troops) {
                place(troop, x, n % 2 ? -3.1f : -3.4f, n % 2 ? "Attack" : "Run",
                      0.1f * static_cast<float>(n));
                x += 1.35f;
                ++n;
            }
            x += 0.6f;
            for (const char* robot : chapter.Robots) {
                place(robot, x, n % 2 ? -3.1f : -3.4f, n % 2 ? "Run" : "Attack",
                      0.08f * static_cast<float>(n));
                x += 1.35f;
                ++n;
            }
            place(chapter.Boss, x + 1.4f, -3.3f, "Run", 0.2f);
            place(chapter.Fort, x + 5.2f, -3.5f, "Idle", 0.3f);
            if (view.Zoom > 0) place(chapter.Citadel, x + 11.0f, -3.5f, "Idle", 0.3f);
        }
        PlayToTimes(canvas, cells);
        const std::filesystem::path file =
            options.Out / "sceneries" / (std::string(chapter.Key) + "-" + view.Name + ".png");
        canvas.Shot(file);
        files.push_back(file);
    }
    return files;
}

/// Which sheet of effects a rig's row goes on; empty for a base, which never attacks.
std::string EffectGroup(const std::string& address) {
    if (address.starts_with("troop_player_") || address.starts_with("general_player_")) return "player";
    if (address.starts_with("boss/")) return "bosses";
    if (address == "player_tower_1" || Contains(address, "fort") || Contains(address, "citadel")) return {};
    return address.starts_with("enemy/") ? "robots" : std::string();
}

/// The size of an effect at the height of its swell, in the space of `space`.
Bounds EffectBounds(SceneObject& effect, const SceneObject& space) {
    SceneObject* grow = effect.Find("Grow");
    const glm::vec2 rest = grow ? grow->LocalScale() : glm::vec2(1);
    if (grow) grow->SetLocalScale({1.15f, 1.15f});
    const bool active = effect.ActiveSelf();
    effect.SetActive(true);
    const Bounds bounds = SpriteBounds(effect, &space);
    effect.SetActive(active);
    if (grow) grow->SetLocalScale(rest);
    return bounds;
}

Bounds Union(Bounds a, const Bounds& b) {
    if (b.Empty()) return a;
    a.Min = glm::min(a.Min, b.Min);
    a.Max = glm::max(a.Max, b.Max);
    return a;
}

/// One sheet of every attacking rig of a group: each row shows the rig at the moment its attack
/// lands with its own attack effect at three moments of that effect's clip, its own hit at three
/// moments, and both at battle size with the hit a few lane units ahead, where a target stands.
/// A rig without an effect of its own says so; the battle shows the shared smoke or sparks.
std::filesystem::path EffectSheet(const SheetOptions& options, const std::string& group,
                                  const std::vector<std::pair<std::string, std::string>>& rigs) {
    constexpr float EffectMoments[] = {0.2f, 0.45f, 0.7f};
    constexpr float TargetGap = 1.5f; // lane units from the rig's front to the middle of its hit
    struct Row {
        std::string Path, Address;
        Bounds Rig, Attack, Impact;
        float Big = 0, Height = 0, AttackCell = 0, ImpactCell = 0, BattleCell = 0;
        bool OwnAttack = false, OwnImpact = false;
        float LandsAt = 0;
    };
    std::vector<Row> rows;
    {
        Canvas scratch(options, 320, 320);
        for (const auto& [path, address] : rigs) {
            Row row{.Path = path, .Address = address};
            SceneObject& rig = scratch.Templates().Instantiate(path, scratch.Scene());
            scratch.Frames(1);
            row.Rig = SpriteBounds(rig);
            if (const auto* animator = rig.GetComponent<Engine::Animator>(); animator && animator->Controller)
                if (const Engine::AnimatorState* attack = animator->Controller->Find("Attack");
                    attack && attack->Clip)
                    row.LandsAt = attack->Clip->Length / std::max(std::abs(attack->Speed), 1e-3f);
            if (SceneObject* attack = rig.Find(Game::Battle::OwnAttackEffect)) {
                row.OwnAttack = true;
                row.Attack = EffectBounds(*attack, rig);
            }
            if (SceneObject* impact = rig.Find(Game::Battle::OwnImpactEffect)) {
                row.OwnImpact = true;
                row.Impact = EffectBounds(*impact, *impact);
            }
            const Bounds both = Union(row.Rig, row.Attack);
            const float battleHeight = std::max(row.Rig.Size().y * StageScale * PixelsPerUnit, 1.0f);
            row.Big = StageScale * std::clamp(200.0f / battleHeight, 0.9f, 2.0f);
            // A general stands high on its fort, which the sheet leaves out: the row reaches from
            // the ground to its top.
            const float tallest =
                std::max({both.Max.y, row.Impact.Size().y, 0.5f}) - std::min(both.Min.y, 0.0f);
            row.Height = tallest * row.Big * PixelsPerUnit + 70;
            row.BattleCell =
                ((row.Rig.Size().x + row.Impact.Size().x) * StageScale + TargetGap) * PixelsPerUnit + 60;
            row.AttackCell = std::max(both.Size().x * row.Big * PixelsPerUnit + 40, 160.0f);
            row.ImpactCell = std::max(row.Impact.Size().x * row.Big * PixelsPerUnit + 40, 120.0f);
            rows.push_back(std::move(row));
        }
    }
    float attackCell = 0, impactCell = 0, battleCell = 0, height = Header;
    for (const Row& row : rows) {
        attackCell = std::max(attackCell, row.AttackCell);
        impactCell = std::max(impactCell, row.ImpactCell);
        battleCell = std::max(battleCell, row.BattleCell);
        height += row.Height;
    }
    const float labelWidth = 230;
    const float width = labelWidth + 3 * attackCell + Gap + 3 * impactCell + Gap + battleCell + Gap;

    Canvas canvas(options, static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height + 10)));
    canvas.LayoutCamera();
    canvas.Text(12, 12, "Attacks and hits: " + group, 34, Ink, width - 24);
    canvas.Text(labelWidth, 48, "attack, at 20/45/70% of its clip", 20, Ink, 3 * attackCell);
    canvas.Text(labelWidth + 3 * attackCell + Gap, 48, "hit, likewise", 20, Ink, 3 * impactCell);
    canvas.Text(labelWidth + 3 * attackCell + Gap + 3 * impactCell + Gap, 48, "at battle size", 20, Ink,
                battleCell);
    std::vector<Cell> cells;
    struct Placed {
        SceneObject* Effect;
        SceneObject* Muzzle;
        glm::vec2 At; // where a hit goes; unused for an attack at a muzzle
        bool Impact;
    };
    std::vector<Placed> placed;
    const auto play = [&](SceneObject& effect, float moment) {
        effect.SetActive(true);
        if (const auto* animator = effect.GetComponent<Engine::Animator>();
            animator && animator->Controller) {
            const float length = animator->StateLength(animator->Controller->DefaultState).value_or(0);
            cells.push_back({&effect, animator->Controller->DefaultState, length * moment});
        }
    };
    float top = Header;
    for (const Row& row : rows) {
        const bool mirrored = EnemySide(row.Address);
        const float side = mirrored ? -1.0f : 1.0f;
        const float ground = top + row.Height - 26;
        const std::string name = std::filesystem::path(row.Path).filename().string();
        canvas.Text(12, top + 12, name, 26, Ink, labelWidth - 16);
        canvas.Text(12, top + 46, row.OwnAttack ? "own attack" : "shared smoke", 18,
                    row.OwnAttack ? Ink : Hit, labelWidth - 16);
        canvas.Text(12, top + 70, row.OwnImpact ? "own hit" : "shared sparks", 18, row.OwnImpact ? Ink : Hit,
                    labelWidth - 16);
        canvas.Box(0, top + row.Height - 2, width, 2, Color{0.6f, 0.66f, 0.78f, 1});
        const float px = row.Big * PixelsPerUnit; // sheet pixels of a rig unit in the enlarged cells
        for (int i = 0; i < 3; ++i) {
            const float x = labelWidth + attackCell * static_cast<float>(i);
            canvas.Box(x + 6, ground, attackCell - 12, GroundHeight, Lane, 60);
            // The rig stands so that its reach fits the cell, facing along it.
            const Bounds both = Union(row.Rig, row.Attack);
            const float feet = mirrored ? x + attackCell - 20 + both.Min.x * px : x + 20 - both.Min.x * px;
            SceneObject& rig = Hold(canvas, row.Path, Canvas::At(feet, ground), row.Big, mirrored);
            cells.push_back({&rig, "Attack", row.LandsAt});
            if (SceneObject* attack = rig.Find(Game::Battle::OwnAttackEffect)) {
                play(*attack, EffectMoments[i]);
                placed.push_back({attack, rig.Find("Muzzle"), {}, false});
            }
        }
        for (int i = 0; i < 3; ++i) {
            const float x = labelWidth + 3 * attackCell + Gap + impactCell * static_cast<float>(i);
            canvas.Box(x + 6, ground, impactCell - 12, GroundHeight, Lane, 60);
            SceneObject& rig =
                Hold(canvas, row.Path, Canvas::At(x + impactCell / 2, ground), row.Big, mirrored);
            for (const char* part : {"Rig", "Muzzle"})
                if (SceneObject* hidden = rig.Find(part)) hidden->SetActive(false);
            if (SceneObject* impact = rig.Find(Game::Battle::OwnImpactEffect)) {
                play(*impact, EffectMoments[i]);
                const float centre = (row.Impact.Min.x + row.Impact.Max.x) / 2 * px;
                placed.push_back({impact, nullptr, Canvas::At(x + impactCell / 2 - side * centre, 0), true});
            }
        }
        {
            const float x = labelWidth + 3 * attackCell + Gap + 3 * impactCell + Gap;
            canvas.Box(x + 6, ground, battleCell - 12, GroundHeight / 2, Lane, 60);
            // At battle size a lane unit is a scene unit of the sheet.
            const float back = -row.Rig.Min.x * StageScale * PixelsPerUnit + 20;
            const float feet = mirrored ? x + battleCell - back : x + back;
            SceneObject& rig = Hold(canvas, row.Path, Canvas::At(feet, ground), StageScale, mirrored);
            cells.push_back({&rig, "Attack", row.LandsAt});
            if (SceneObject* attack = rig.Find(Game::Battle::OwnAttackEffect)) {
                play(*attack, 0.35f);
                placed.push_back({attack, rig.Find("Muzzle"), {}, false});
            }
            if (SceneObject* impact = rig.Find(Game::Battle::OwnImpactEffect)) {
                play(*impact, 0.35f);
                const float reach = row.Rig.Max.x * StageScale + TargetGap;
                const float target = feet + side * reach * PixelsPerUnit;
                placed.push_back({impact, nullptr, Canvas::At(target, 0), true});
            }
        }
        top += row.Height;
    }
    PlayToTimes(canvas, cells);
    // As the battle does: an attack starts at the muzzle as posed, a hit goes off over its target.
    for (const Placed& effect : placed) {
        if (effect.Impact)
            effect.Effect->SetWorldPosition({effect.At.x, effect.Effect->WorldPosition().y});
        else if (effect.Muzzle)
            effect.Effect->SetWorldPosition(effect.Muzzle->WorldPosition());
    }
    const std::filesystem::path file = options.Out / "effects" / (group + ".png");
    canvas.Shot(file);
    return file;
}
} // namespace

std::map<std::string, float> ReadRunningSpeeds(const std::filesystem::path& sourceRoot,
                                               const std::map<std::string, std::string>& addresses) {
    std::map<std::string, float> speeds;
    const auto put = [&](const std::string& address, float speed) {
        if (const auto it = addresses.find(address); it != addresses.end()) speeds.emplace(it->second, speed);
    };
    // Robots: `VisualAddress: enemy/nipper, MovementSpeed: 2.24` in the campaign's definitions.
    const std::string campaign = ReadFile(sourceRoot / "content/config/campaign.yaml");
    const std::regex robot(R"(VisualAddress:\s*([A-Za-z0-9_/]+)[^}]*?MovementSpeed:\s*([0-9.]+))");
    for (auto it = std::sregex_iterator(campaign.begin(), campaign.end(), robot);
         it != std::sregex_iterator(); ++it)
        put((*it)[1], std::stof((*it)[2]));
    // Troops: the first level's row, `[Troop, 1, "=U", "...", 1.4, ...]`.
    const std::string units = ReadFile(sourceRoot / "content/config/units.yaml");
    const std::regex troop(R"(\[Troop,\s*(\d+),\s*"[^"]*",\s*"[^"]*",\s*([0-9.]+))");
    for (auto it = std::sregex_iterator(units.begin(), units.end(), troop); it != std::sregex_iterator();
         ++it)
        put("troop_player_1_" + (*it)[1].str(), std::stof((*it)[2]));
    return speeds;
}

std::vector<std::filesystem::path> WriteSheets(const SheetOptions& options) {
    Catalogue catalogue;
    {
        Canvas probe(options, 64, 64);
        catalogue = ReadCatalogue(probe.Host().GetAssets());
    }
    const std::map<std::string, float> speeds = ReadRunningSpeeds(VARNOX_SOURCE_DIR, catalogue.Addresses);
    std::vector<std::filesystem::path> files;
    if (options.Rigs)
        for (const auto& [path, address] : catalogue.Rigs)
            if (Contains(path, options.Only) || Contains(address, options.Only))
                files.push_back(RigSheet(options, path, address, speeds));
    if (options.Effects) {
        std::map<std::string, std::vector<std::pair<std::string, std::string>>> groups;
        for (const auto& [path, address] : catalogue.Rigs)
            if (const std::string group = EffectGroup(address);
                !group.empty() && (Contains(path, options.Only) || Contains(address, options.Only)))
                groups[group].emplace_back(path, address);
        for (const auto& [group, rigs] : groups)
            files.push_back(EffectSheet(options, group, rigs));
    }
    if (options.Sceneries)
        for (const Chapter& chapter : Chapters())
            if (Contains(chapter.Key, options.Only) || Contains(chapter.Template, options.Only))
                for (auto& file : ScenerySheets(options, chapter, catalogue))
                    files.push_back(std::move(file));
    return files;
}

} // namespace Tools::Sheets
