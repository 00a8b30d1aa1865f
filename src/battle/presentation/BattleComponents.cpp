/*
 * Tells the registry how each battle component is filled from its YAML node. A plain field is
 * bound to a member with Add; a field that needs its own checks goes through Custom to one of the
 * two readers here. A reader either returns a complete value or throws the context's error for the
 * node that is wrong, so a component's curve or level list is not left half filled.
 */
#include "battle/presentation/BattleComponents.h"

#include "battle/presentation/BattleUnitView.h"
#include "battle/presentation/Warfray.h"
#include "battle/presentation/WarfrayCamera.h"
#include "battle/presentation/WarfrayParallaxHolder.h"

namespace Game::Battle {

namespace {

/// A curve as `{mode: Smooth, keys: [[0, 0], [0.8, 1]]}`: keys are [time, value] in time order.
Engine::Curve ReadCurve(const YAML::Node& node, Engine::ReadContext& context) {
    // A missing `keys` is refused, but an empty list passes and gives a curve without keys.
    if (!node.IsMap() || !node["keys"] || !node["keys"].IsSequence())
        throw context.Error(node, "a curve is {mode: Linear|Step|Smooth, keys: [[time, value], ...]}");
    // Linear holds when no mode is given. A mode written as a list or a map is refused like an
    // unknown name.
    Engine::CurveMode mode = Engine::CurveMode::Linear;
    if (const YAML::Node name = node["mode"]) {
        const std::string text = name.as<std::string>("");
        if (text == "Step")
            mode = Engine::CurveMode::Step;
        else if (text == "Smooth")
            mode = Engine::CurveMode::Smooth;
        else if (text != "Linear")
            throw context.Error(name, "'" + text + "' is none of Linear, Step, Smooth");
    }
    std::vector<Engine::Keyframe> keys;
    // Starts below zero so that a first key at time 0 passes. After that each time must be greater
    // than the one before: 0, 0.8 is accepted, while 0, 0.8, 0.8 stops at the third key.
    float last = -1;
    for (const YAML::Node& key : node["keys"]) {
        if (!key.IsSequence() || key.size() != 2) throw context.Error(key, "a key is [time, value]");
        const Engine::Keyframe frame{.Time = key[0].as<float>(), .Value = key[1].as<float>()};
        if (frame.Time <= last) throw context.Error(key, "keys go forward in time");
        last = frame.Time;
        keys.push_back(frame);
    }
    return {std::move(keys), mode};
}

/// A list of level numbers, each 1 or more: `[1, 4, 7]`.
std::vector<std::int32_t> ReadLevels(const YAML::Node& node, Engine::ReadContext& context) {
    if (!node.IsSequence()) throw context.Error(node, "levels are a list of level numbers, like [1, 4, 7]");
    std::vector<std::int32_t> levels;
    for (const YAML::Node& item : node) {
        // decode reports failure instead of throwing, so "x", 1.5 and 0 all end in the same
        // message at the item's own place in the file. Duplicates and any order are accepted.
        std::int32_t level = 0;
        if (!item.IsScalar() || !YAML::convert<std::int32_t>::decode(item, level) || level < 1)
            throw context.Error(item, "a level number is a whole number from 1");
        levels.push_back(level);
    }
    return levels;
}

} // namespace

void RegisterBattleComponents(Engine::ComponentRegistry& registry) {
    // The quoted names, here and below, are the ones the templates write. Renaming one means
    // changing the templates that use it; the C++ member can be renamed freely.
    registry.Register<Warfray>("Warfray", [](Engine::FieldList<Warfray>& f) {
        f.Add("camera", &Warfray::Camera);
        f.Add("unitView", &Warfray::UnitView);
    });
    registry.Register<WarfrayCamera>("WarfrayCamera", [](Engine::FieldList<WarfrayCamera>& f) {
        f.Add("camera", &WarfrayCamera::BattleCamera);
    });
    registry.Register<WarfrayParallaxHolder>(
        "WarfrayParallaxHolder", [](Engine::FieldList<WarfrayParallaxHolder>& f) {
            f.Add("defaultCameraY", &WarfrayParallaxHolder::DefaultCameraY);
            f.Add("maxCameraZoomOut", &WarfrayParallaxHolder::MaxCameraZoomOut);
            f.Add("zoomedOutYOffset", &WarfrayParallaxHolder::ZoomedOutYOffset);
        });
    registry.Register<WarfrayParallaxGroup>(
        "WarfrayParallaxGroup", [](Engine::FieldList<WarfrayParallaxGroup>& f) {
            f.Add("multiplier", &WarfrayParallaxGroup::ParallaxEffectMultiplier);
            f.Add("movement", &WarfrayParallaxGroup::ParallaxLayerMovement);
            f.Custom("levels",
                     [](WarfrayParallaxGroup& group, const YAML::Node& node, Engine::ReadContext& context) {
                         group.Levels = ReadLevels(node, context);
                     });
        });
    registry.Register<BattleUnitView>("BattleUnitView", [](Engine::FieldList<BattleUnitView>& f) {
        f.Add("warfray", &BattleUnitView::_warfray);
        // This curve moves the damage text and the next one blends its colour. Both results are
        // clamped to 0..1 when used, so a key value of 1.2 looks the same as 1.
        f.Custom("healthPosCurve",
                 [](BattleUnitView& view, const YAML::Node& node, Engine::ReadContext& context) {
                     view._healthPosCurve = ReadCurve(node, context);
                 });
        f.Custom("healthFadeCurve",
                 [](BattleUnitView& view, const YAML::Node& node, Engine::ReadContext& context) {
                     view._healthFadeCurve = ReadCurve(node, context);
                 });
        f.Add("healthInfoStartColor", &BattleUnitView::_healthInfoStartColor);
        f.Add("healthInfoEndColor", &BattleUnitView::_healthInfoEndColor);
        f.Add("healthInfoStartGeneralColor", &BattleUnitView::_healthInfoStartGeneralColor);
        f.Add("healthInfoEndGeneralColor", &BattleUnitView::_healthInfoEndGeneralColor);
        f.Add("healthInfoEndPos", &BattleUnitView::_healthInfoEndPos);
        // FillSprite picks from these six by the health left: the unit set for troops, the tower
        // set for buildings.
        f.Add("unitHealthBarFull", &BattleUnitView::_unitHealthBarFull);
        f.Add("unitHealthBarMedium", &BattleUnitView::_unitHealthBarMedium);
        f.Add("unitHealthBarLow", &BattleUnitView::_unitHealthBarLow);
        f.Add("towerHealthBarFull", &BattleUnitView::_towerHealthBarFull);
        f.Add("towerHealthBarMedium", &BattleUnitView::_towerHealthBarMedium);
        f.Add("towerHealthBarLow", &BattleUnitView::_towerHealthBarLow);
    });
}

} // namespace Game::Battle
