// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// A play field without a window: the design values, the game state, and
// nothing drawn. The field driver and the tests run the procedures on it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/DesignValues.h"
#include "game/Element.h"
#include "game/Field.h"
#include "game/GameState.h"

namespace rallo {

class StandaloneField : public GameState {
public:
    float ScaleWidth() const { return scaleWidth; }
    float ScaleHeight() const { return scaleHeight; }
    void SetScaleWidth(float value) { scaleWidth = value; }
    void SetScaleHeight(float value) { scaleHeight = value; }

    float Left(ShapeName shape) const { return element(shape).Left; }
    float Top(ShapeName shape) const { return element(shape).Top; }
    float Height(ShapeName shape) const { return element(shape).Height; }
    void SetLeft(ShapeName shape, float value) { element(shape).Left = value; }
    void SetTop(ShapeName shape, float value) { element(shape).Top = value; }
    void SetHeight(ShapeName shape, float value) { element(shape).Height = value; }

    const std::string& Label1Caption() const { return caption; }
    void SetLabel1Caption(std::string_view text) { caption.assign(text); }

private:
    Element& element(ShapeName shape) { return shapes[static_cast<std::size_t>(shape)]; }
    const Element& element(ShapeName shape) const { return shapes[static_cast<std::size_t>(shape)]; }

    float scaleWidth = DesignScaleWidth;
    float scaleHeight = DesignScaleHeight;
    std::array<Element, 3> shapes = {DesignShape1, DesignShape2, DesignShape3};
    std::string caption = DesignCaption;
};

static_assert(PlayField<StandaloneField>);

}  // namespace rallo
