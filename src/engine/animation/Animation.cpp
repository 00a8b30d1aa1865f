#include "engine/animation/Animation.h"

#include <algorithm>
#include <cmath>

#include <yaml-cpp/yaml.h>

#include "engine/graphics/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Engine {

Curve::Curve(std::vector<Keyframe> keys, CurveMode mode) : _keys(std::move(keys)), _mode(mode) {
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; });
}

float Curve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    if (time <= _keys.front().Time) return _keys.front().Value;
    if (time >= _keys.back().Time) return _keys.back().Value;
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.Time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (_mode == CurveMode::Step) return a.Value;
    const float span = b.Time - a.Time;
    float t = span > 0 ? (time - a.Time) / span : 1;
    if (_mode == CurveMode::Smooth) t = t * t * (3 - 2 * t);
    return a.Value + (b.Value - a.Value) * t;
}

const AnimatorState* AnimatorController::Find(std::string_view state) const {
    for (const AnimatorState& s : States)
        if (s.Name == state) return &s;
    return nullptr;
}

namespace {

std::optional<AnimatedProperty> PropertyNamed(std::string_view name) {
    static constexpr std::pair<std::string_view, AnimatedProperty> names[] = {
        {"x", AnimatedProperty::PositionX},       {"y", AnimatedProperty::PositionY},
        {"rotation", AnimatedProperty::Rotation}, {"scaleX", AnimatedProperty::ScaleX},
        {"scaleY", AnimatedProperty::ScaleY},     {"alpha", AnimatedProperty::Alpha},
        {"active", AnimatedProperty::Active},     {"fill", AnimatedProperty::Fill},
    };
    for (const auto& [n, p] : names)
        if (n == name) return p;
    return std::nullopt;
}

ContentError At(const std::string& file, const YAML::Node& node, const std::string& message) {
    return ContentError(file + ":" + std::to_string(node.Mark().line + 1) + ": " + message);
}

} // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Load(Assets& content, std::string_view path) {
    // Controllers are shared by all rigs of a body type: read each file once per content root.
    static std::map<std::pair<const Assets*, std::string>, std::shared_ptr<const AnimatorController>> cache;
    const auto key = std::make_pair(&content, std::string(path));
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    const std::string file = std::string(path) + ".yaml";
    YAML::Node document;
    try {
        document = YAML::Load(content.ReadText(file));
    } catch (const YAML::Exception& error) {
        throw ContentError(file + ":" + std::to_string(error.mark.line + 1) + ": " + error.msg);
    }
    auto controller = std::make_shared<AnimatorController>();
    controller->Name = std::string(path);
    std::map<std::string, std::shared_ptr<AnimationClip>> clips;
    try {
        for (const auto& entry : document["clips"]) {
            auto clip = std::make_shared<AnimationClip>();
            clip->Name = entry.first.as<std::string>();
            const YAML::Node& node = entry.second;
            clip->Loop = node["loop"].as<bool>(false);
            for (const YAML::Node& track : node["tracks"]) {
                AnimationTrack t;
                t.Path = track["path"].as<std::string>("");
                const std::string property = track["property"].as<std::string>("");
                auto named = PropertyNamed(property);
                if (!named)
                    throw At(file, track,
                             "no animated property '" + property +
                                 "' (x, y, rotation, scaleX, scaleY, alpha, active, fill)");
                t.Property = *named;
                const std::string mode = track["mode"].as<std::string>("linear");
                const CurveMode curveMode = mode == "smooth" ? CurveMode::Smooth
                                            : mode == "step" ? CurveMode::Step
                                                             : CurveMode::Linear;
                std::vector<Keyframe> keys;
                for (const YAML::Node& frame : track["keys"]) {
                    if (!frame.IsSequence() || frame.size() != 2)
                        throw At(file, frame, "a key is [time, value]");
                    keys.push_back({frame[0].as<float>(), frame[1].as<float>()});
                }
                t.Values = Curve(std::move(keys), curveMode);
                clip->Length = std::max(clip->Length, t.Values.Duration());
                clip->Tracks.push_back(std::move(t));
            }
            if (node["length"]) clip->Length = node["length"].as<float>();
            clips[clip->Name] = clip;
        }
        for (const YAML::Node& node : document["states"]) {
            AnimatorState state;
            state.Name = node["name"].as<std::string>("");
            const std::string clip = node["clip"].as<std::string>(state.Name);
            auto found = clips.find(clip);
            if (found == clips.end()) throw At(file, node, "no clip '" + clip + "'");
            state.Clip = found->second;
            state.Speed = node["speed"].as<float>(1);
            state.Next = node["next"].as<std::string>("");
            controller->States.push_back(std::move(state));
        }
        controller->DefaultState =
            document["default"].as<std::string>(controller->States.empty() ? "" : controller->States[0].Name);
        for (const auto& entry : document["triggers"]) {
            const std::string state = entry.second.as<std::string>();
            if (!controller->Find(state))
                throw At(file, entry.second,
                         "the trigger '" + entry.first.as<std::string>() + "' leads to no state '" + state +
                             "'");
            controller->Triggers[entry.first.as<std::string>()] = state;
        }
        for (const AnimatorState& state : controller->States)
            if (!state.Next.empty() && !controller->Find(state.Next))
                throw ContentError(file + ": the state '" + state.Name + "' goes on to no state '" +
                                   state.Next + "'");
    } catch (const YAML::Exception& error) {
        throw ContentError(file + ":" + std::to_string(error.mark.line + 1) + ": " + error.msg);
    }
    cache[key] = controller;
    return controller;
}

void ClipBinding::Sample(SceneObject& root, const AnimationClip& clip, float time) {
    if (_bound != &clip) {
        _bound = &clip;
        _targets.assign(clip.Tracks.size(), nullptr);
    }
    for (std::size_t i = 0; i < clip.Tracks.size(); ++i) {
        const AnimationTrack& track = clip.Tracks[i];
        SceneObject* target = _targets[i].Get();
        if (!target) {
            target = root.Find(track.Path);
            if (!target) continue; // a part this rig lacks
            _targets[i] = target;
        }
        const float v = track.Values.Evaluate(time);
        switch (track.Property) {
        case AnimatedProperty::PositionX:
            target->SetLocalPosition({v, target->LocalPosition().y});
            break;
        case AnimatedProperty::PositionY:
            target->SetLocalPosition({target->LocalPosition().x, v});
            break;
        case AnimatedProperty::Rotation:
            target->SetLocalRotation(v);
            break;
        case AnimatedProperty::ScaleX:
            target->SetLocalScale({v, target->LocalScale().y});
            break;
        case AnimatedProperty::ScaleY:
            target->SetLocalScale({target->LocalScale().x, v});
            break;
        case AnimatedProperty::Active:
            target->SetActive(v > 0.5f);
            break;
        case AnimatedProperty::Alpha:
            if (auto* sprite = target->GetComponent<SpriteRenderer>()) {
                Color c = sprite->GetColor();
                c.A = v;
                sprite->SetColor(c);
            } else if (auto* graphic = target->GetComponent<Graphic>()) {
                Color c = graphic->GetColor();
                c.A = v;
                graphic->SetColor(c);
            }
            break;
        case AnimatedProperty::Fill:
            if (auto* sprite = target->GetComponent<SpriteRenderer>())
                sprite->SetFill(v);
            else if (auto* image = target->GetComponent<Image>())
                image->SetFillAmount(v);
            break;
        }
    }
}

void ClipPlayer::Awake() {
    if (PlayOnAwake) Play();
}

void ClipPlayer::Play() {
    _time = 0;
    _playing = Clip != nullptr;
}

void ClipPlayer::Stop() { _playing = false; }

void ClipPlayer::AnimationUpdate() {
    if (!_playing || !Clip) return;
    _time += GetWorld().Time().Delta * Speed;
    bool finished = false;
    if (Clip->Loop && Clip->Length > 0)
        _time = std::fmod(_time, Clip->Length);
    else if (_time >= Clip->Length) {
        _time = Clip->Length;
        finished = true;
    }
    _binding.Sample(Owner(), *Clip, _time);
    if (finished) {
        _playing = false;
        Finished.Invoke();
    }
}

void Animator::Awake() {
    if (Controller)
        if (const AnimatorState* state = Controller->Find(Controller->DefaultState)) Enter(*state);
}

void Animator::SetTrigger(std::string_view trigger) { _pendingTrigger = trigger; }
void Animator::ResetTrigger() { _pendingTrigger.clear(); }

bool Animator::Play(std::string_view state) {
    if (!Controller) return false;
    const AnimatorState* found = Controller->Find(state);
    if (!found) return false;
    Enter(*found);
    return true;
}

void Animator::Enter(const AnimatorState& state) {
    _current = &state;
    _state = state.Name;
    _time = 0;
    if (state.Clip) _binding.Sample(Owner(), *state.Clip, 0);
    StateEntered.Invoke(_state);
}

std::optional<float> Animator::StateLength(std::string_view state) const {
    if (!Controller) return std::nullopt;
    const AnimatorState* found = Controller->Find(state);
    if (!found || !found->Clip) return std::nullopt;
    return found->Clip->Length / std::max(std::abs(found->Speed * Speed), 1e-6f);
}

float Animator::NormalizedTime() const {
    if (!_current || !_current->Clip || _current->Clip->Length <= 0) return 0;
    return _time / _current->Clip->Length;
}

void Animator::AnimationUpdate() {
    if (!Controller) return;
    if (!_pendingTrigger.empty()) {
        const std::string trigger = std::exchange(_pendingTrigger, {});
        if (auto it = Controller->Triggers.find(trigger); it != Controller->Triggers.end())
            if (const AnimatorState* state = Controller->Find(it->second)) Enter(*state);
    }
    if (!_current || !_current->Clip) return;
    const AnimationClip& clip = *_current->Clip;
    _time += GetWorld().Time().Delta * Speed * _current->Speed;
    if (clip.Loop && clip.Length > 0) {
        _time = std::fmod(_time, clip.Length);
    } else if (_time >= clip.Length) {
        _time = clip.Length;
        _binding.Sample(Owner(), clip, _time);
        if (!_current->Next.empty())
            if (const AnimatorState* next = Controller->Find(_current->Next)) {
                Enter(*next);
                return;
            }
        return;
    }
    _binding.Sample(Owner(), clip, _time);
}

} // namespace Engine
