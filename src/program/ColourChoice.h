#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "base/Colour.h"
#include "game/GameTableState.h"
#include "program/ColourChoiceState.h"
#include "settings/SettingsState.h"

class Platform;

// The range of a component and the steps of its scroll bar.
inline constexpr int ComponentMin = 0;
inline constexpr int ComponentMax = 255;
inline constexpr int ScrollArrowStep = 1;
inline constexpr int ScrollPageStep = 10;

// The swatches Label1(0) .. Label1(15), a 4 x 4 grid read row by row. Swatch 0
// has no colour of its own: it shows, and gives, the default label background.
inline constexpr int SwatchCount = 16;
inline constexpr std::array<Colour, SwatchCount> SwatchColours{
    SystemWindowColour, RGB(192, 192, 192), RGB(128, 128, 128), RGB(0, 0, 0),
    RGB(255, 0, 0),     RGB(255, 128, 0),   RGB(255, 255, 0),   RGB(0, 255, 0),
    RGB(0, 255, 255),   RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(128, 0, 128),
    RGB(128, 64, 64),   RGB(0, 192, 0),     RGB(0, 192, 192),   RGB(0, 0, 128),
};

// The rules of the colour options window (Form4), one call per player action.
// The Qt window draws ColourChoiceState after each call and forwards only the
// player's own changes: what it writes into its controls while drawing is not
// forwarded, since the rules below already follow their own writes through.
// Every action but Open is ignored while the window is closed, and a change of
// a component while the mixer is off is ignored too.
class ColourChoice {
public:
    ColourChoice(ColourChoiceState& state, Platform& platform);

    // The opening step: palette mode, bars at 255, no target, the preview
    // from the settings file. When the window is open already it only comes
    // forward: nothing changes but the count of requests to come forward,
    // and the result is false.
    bool Open();

    void SwatchClicked(int swatch);
    void DefineClicked();  // "Définir.."
    void TargetSelected(ColourTarget target);

    // The scroll bar of component k moved to `value`.
    void ScrollChanged(int component, int value);
    // The player changed the text of the box of component k.
    void TextChanged(int component, std::string_view text);

    // "&OK": the preview becomes the colour settings and recolours a loaded
    // game window; the window closes.
    void Ok(SettingsState& settings, GameTableState& gameWindow);
    // "&Annuler" and the close box: closes without any effect.
    void Cancel();
    // "&Default": only the preview changes.
    void Default();
    // "&Sauver": writes the preview's colours and lines 4 to 16 of `settings`
    // to the settings file; the window stays open.
    void Save(SettingsState& settings);

private:
    bool AcceptsComponent(int component) const;
    void SetText(int component, const std::string& text);
    void SetScroll(int component, int value);
    void TextRule(int component);
    void ScrollRule(int component);
    Colour MixedColour() const;
    Colour SettingOf(std::size_t index, Colour preview) const;
    void Apply(Colour colour);
    void Close();
    void Reset();

    ColourChoiceState& state;
    Platform& platform;
};
