#pragma once
/// Change-only setters, through which every view writes its elements. Each writes only when the
/// element exists (not null, not destroyed), the value is given, and it differs from what the
/// element shows, so a view may re-apply its whole state at any time without laying text out
/// again or raising activation events. None fails on a missing element.
///
/// Text is plain unless it is the game's own markup: a name or a message from a player or the
/// server goes through TrySetText and is drawn exactly as written, tags and all.
#include <optional>
#include <string_view>

#include "engine/graphics/Color.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Button;
class Component;
class Graphic;
class Image;
class Label;
class SceneObject;
class WorldLabel;
} // namespace Engine

namespace Game::UI {

/// Sets plain text; nullopt leaves the label as it is, "" clears it.
void TrySetText(Engine::Ref<Engine::Label> label, std::optional<std::string_view> text);
void TrySetText(Engine::Ref<Engine::WorldLabel> label, std::optional<std::string_view> text);
/// Sets the game's own text with colour tags (never text from outside).
void TrySetMarkup(Engine::Ref<Engine::Label> label, std::optional<std::string_view> markup);

/// Writes unless the colours are within 1e-5 of each other (by their squared distance).
void TrySetColor(Engine::Ref<Engine::Graphic> graphic, Engine::Color color);
void TrySetColor(Engine::Ref<Engine::WorldLabel> label, Engine::Color color);

/// A null sprite never clears an image; the same sprite object is not set again.
void TrySetSprite(Engine::Ref<Engine::Image> image, const Engine::SpritePtr& sprite);

/// Compares the object's own flag, not whether its parents let it show.
void TrySetActive(Engine::Ref<Engine::SceneObject> object, bool active);
void TrySetComponentActive(Engine::Ref<Engine::Component> component, bool active);
void TrySetEnabled(Engine::Ref<Engine::Component> component, bool enabled);
void TrySetInteractable(Engine::Ref<Engine::Button> button, bool interactable);

} // namespace Game::UI
