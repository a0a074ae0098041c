#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/Colour.h"

// The option buttons: which preview colour a pick changes.
enum class ColourTarget {
    None,
    Screen,    // Option1 "Ecran de jeu": Frame1's background, for ScreenColour
    TextBack,  // Option2 "Fond du texte": Label2's background, for TextBackColour
    Text,      // Option3 "Texte": Label2's text colour, for TextColour
};

// Palette mode: the scroll bars and their text boxes are disabled; mixer mode
// ("Définir.."): they are enabled.
enum class ColourMode { Palette, Mixer };

// The red, green and blue components: HScroll1 .. HScroll3 and Text1 .. Text3.
inline constexpr int ComponentCount = 3;

// What the colour options window (Form4) shows while it is open.
struct ColourChoiceState {
    bool Visible = false;
    std::uint32_t Openings = 0;       // a fresh opening: the window centres itself
    std::uint32_t RaiseRequests = 0;  // asked for while open

    // The preview, the colours that "&OK", "&Sauver" and "&Default" work on.
    // Before any colour is set the frame shows the window's white and the
    // label black text on white.
    Colour Frame1Back = White;
    Colour Label2Back = White;
    Colour Label2Fore = Black;

    // The colours read from the settings file for ScreenColour,
    // TextBackColour and TextColour, which "&OK" and "&Sauver" keep while the
    // player leaves all three targets alone: colours never set (0) stay
    // unset, though the preview shows them as the game draws them. Empty once
    // the player has given the target a colour, and for a colour not read.
    std::array<std::optional<Colour>, 3> ReadColours;

    ColourTarget Target = ColourTarget::None;
    ColourMode Mode = ColourMode::Palette;
    bool ComponentsEnabled() const { return Mode == ColourMode::Mixer; }

    // HScroll[k] is the value of the scroll bar of component k (0 to 255),
    // Text[k] the text of its box (ASCII).
    std::array<int, ComponentCount> HScroll{255, 255, 255};
    std::array<std::string, ComponentCount> Text{"255", "255", "255"};
};
