#include "program/ColourChoice.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "base/Platform.h"
#include "game/GameColours.h"
#include "settings/NumberScan.h"
#include "settings/SettingsFile.h"

ColourChoice::ColourChoice(ColourChoiceState& state, Platform& platform)
    : state(state), platform(platform) {}

bool ColourChoice::Open() {
    if (state.Visible) {
        ++state.RaiseRequests;
        return false;
    }
    Reset();
    ++state.Openings;
    // Each colour reaches the preview as soon as it is read, so that a broken
    // file still shows the colours before the break. A colour that was never
    // set (0) shows as the game window's own built-in colour, as the game
    // will show it, rather than as black.
    Colour* const preview[] = {&state.Frame1Back, &state.Label2Back, &state.Label2Fore};
    const Colour builtIn[] = {LightGrey, White, Black};
    std::size_t next = 0;
    LoadColours(
        [&](Colour colour) {
            if (next < std::size(preview)) {
                *preview[next] = colour == 0 ? builtIn[next] : colour;
                state.ReadColours[next] = colour;
                ++next;
            }
        },
        platform);
    // Shown only now: a read message comes first, over the window that asked.
    state.Visible = true;
    return true;
}

void ColourChoice::SwatchClicked(int swatch) {
    if (!state.Visible || swatch < 0 || swatch >= SwatchCount) {
        return;
    }
    state.Mode = ColourMode::Palette;
    Apply(SwatchColours[swatch]);
}

void ColourChoice::DefineClicked() {
    if (!state.Visible) {
        return;
    }
    state.Mode = ColourMode::Mixer;
    Apply(MixedColour());
}

void ColourChoice::TargetSelected(ColourTarget target) {
    if (state.Visible) {
        state.Target = target;
    }
}

void ColourChoice::ScrollChanged(int component, int value) {
    if (AcceptsComponent(component)) {
        SetScroll(component, std::clamp(value, ComponentMin, ComponentMax));
    }
}

void ColourChoice::TextChanged(int component, std::string_view text) {
    if (AcceptsComponent(component)) {
        SetText(component, std::string(text));
    }
}

void ColourChoice::Ok(SettingsState& settings, GameTableState& gameWindow) {
    if (!state.Visible) {
        return;
    }
    settings.ScreenColour = SettingOf(0, state.Frame1Back);
    settings.TextBackColour = SettingOf(1, state.Label2Back);
    settings.TextColour = SettingOf(2, state.Label2Fore);

    // The open game window takes the colours that the preview shows, which
    // are those it would draw for a colour never set.
    const bool gameLoaded = gameWindow.Loaded;
    if (gameLoaded) {
        gameWindow.Background = state.Frame1Back;
        ColourCaptions(gameWindow, state.Frame1Back, state.Label2Fore);
        // Red and yellow are the colours of the marks: a background of either
        // would make the marks unreadable, so it changes no cell.
        if (state.Label2Back != Red && state.Label2Back != Yellow) {
            ColourCells(gameWindow, state.Label2Back);
        }
    }
    Close();
    if (gameLoaded) {
        platform.Refresh();
    }
}

void ColourChoice::Cancel() {
    if (state.Visible) {
        Close();
    }
}

void ColourChoice::Default() {
    if (!state.Visible) {
        return;
    }
    state.Frame1Back = LightGrey;
    state.Label2Back = White;
    state.Label2Fore = Black;
    state.ReadColours.fill(std::nullopt);
}

void ColourChoice::Save(SettingsState& settings) {
    if (state.Visible) {
        SaveSettings(settings, SettingOf(0, state.Frame1Back), SettingOf(1, state.Label2Back),
                     SettingOf(2, state.Label2Fore), platform);
    }
}

bool ColourChoice::AcceptsComponent(int component) const {
    return state.Visible && state.ComponentsEnabled() && component >= 0 &&
           component < ComponentCount;
}

// Writing a box runs its change rule, as a change typed by the player does; an
// unchanged text is no change.
void ColourChoice::SetText(int component, const std::string& text) {
    if (state.Text[component] == text) {
        return;
    }
    state.Text[component] = text;
    TextRule(component);
}

// Moving a bar runs its change rule; an unchanged value is no change.
void ColourChoice::SetScroll(int component, int value) {
    if (state.HScroll[component] == value) {
        return;
    }
    state.HScroll[component] = value;
    ScrollRule(component);
}

void ColourChoice::TextRule(int component) {
    // The number at the start of the box, whatever follows it; none counts as 0.
    const double value = ScanNumber(state.Text[component]).Value();
    if (value < ComponentMin || value > ComponentMax) {
        platform.MessageBox("La valeur doit être comprise entre 0 et 255", MessageStyle::OkOnly,
                            "Erreur !");
        SetText(component, "255");
        return;
    }
    // A fraction is dropped: the bar takes the whole part.
    SetScroll(component, static_cast<int>(value));
}

void ColourChoice::ScrollRule(int component) {
    SetText(component, std::to_string(state.HScroll[component]));
    Apply(MixedColour());
}

Colour ColourChoice::MixedColour() const {
    return RGB(state.HScroll[0], state.HScroll[1], state.HScroll[2]);
}

// The colour setting of target `index` (0 to 2, in the file's order): the
// colour read while the player has changed none of the three, else the
// preview's. A colour never set (0) beside one that is set would not draw as
// the preview shows it: the game colours its captions only when the letter
// cells' colour is set, and then with the other two as they stand, 0 as black.
Colour ColourChoice::SettingOf(std::size_t index, Colour preview) const {
    const bool untouched =
        std::all_of(state.ReadColours.begin(), state.ReadColours.end(),
                    [](const std::optional<Colour>& read) { return read.has_value(); });
    return untouched ? *state.ReadColours[index] : preview;
}

void ColourChoice::Apply(Colour colour) {
    switch (state.Target) {
        case ColourTarget::Screen:
            state.Frame1Back = colour;
            state.ReadColours[0].reset();
            break;
        case ColourTarget::TextBack:
            state.Label2Back = colour;
            state.ReadColours[1].reset();
            break;
        case ColourTarget::Text:
            state.Label2Fore = colour;
            state.ReadColours[2].reset();
            break;
        case ColourTarget::None:
            break;
    }
}

void ColourChoice::Close() {
    Reset();
}

// The window keeps nothing between two openings but their count.
void ColourChoice::Reset() {
    ColourChoiceState fresh;
    fresh.Openings = state.Openings;
    fresh.RaiseRequests = state.RaiseRequests;
    state = fresh;
}
