#pragma once
/// Arranges the active children of its object: in a row, in a column, or in a grid of cells,
/// from the top left. Children keep their own size along the main direction unless
/// `ExpandChildren` shares the room out; across it they stretch when `StretchAcross` is set.
/// `FitContent` resizes the object itself to what it holds (a scroll view's content).
#include <glm/vec4.hpp>

#include "engine/ui/RectTransform.h"

namespace Engine {

enum class LayoutDirection : std::uint8_t {
    Row = 0,
    Column = 1,
    Grid = 2
};
enum class LayoutAlign : std::uint8_t {
    Start = 0,
    Center = 1,
    End = 2
};

class LayoutGroup final : public Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "LayoutGroup"; }

    LayoutDirection Direction = LayoutDirection::Row;
    float Spacing = 0;
    /// Left, bottom, right, top.
    glm::vec4 Padding{0, 0, 0, 0};
    LayoutAlign Align = LayoutAlign::Start;
    LayoutAlign AlignAcross = LayoutAlign::Center;
    bool ExpandChildren = false;
    bool StretchAcross = false;
    bool FitContent = false;
    glm::vec2 CellSize{100, 100};
    /// Grid: cells per row.
    int Columns = 3;

    /// Lays the children of `rect` out; called from the layout pass.
    void Arrange(RectTransform& rect);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _fitting = false;
};

} // namespace Engine
