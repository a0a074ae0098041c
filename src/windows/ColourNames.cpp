/*
 * Looks a colour up by its exact value in a fixed table, and spells out its three components when
 * no entry matches.
 */
#include "windows/ColourNames.h"

QString ColourName(Colour colour) {
    struct Named {
        Colour colour;
        const char* name;
    };
    static constexpr Named names[] = {
        {SystemWindowColour, "Couleur des fenêtres"},
        {RGB(255, 255, 255), "Blanc"},
        {RGB(192, 192, 192), "Gris clair"},
        {RGB(128, 128, 128), "Gris"},
        {RGB(0, 0, 0), "Noir"},
        {RGB(255, 0, 0), "Rouge"},
        {RGB(255, 128, 0), "Orange"},
        {RGB(255, 255, 0), "Jaune"},
        {RGB(0, 255, 0), "Vert"},
        {RGB(0, 255, 255), "Cyan"},
        {RGB(0, 0, 255), "Bleu"},
        {RGB(255, 0, 255), "Magenta"},
        {RGB(128, 0, 128), "Violet"},
        {RGB(128, 64, 64), "Brun"},
        {RGB(0, 192, 0), "Vert foncé"},
        {RGB(0, 192, 192), "Bleu canard"},
        {RGB(0, 0, 128), "Bleu marine"},
    };
    for (const Named& named : names) {
        if (named.colour == colour) {
            return QString::fromUtf8(named.name);
        }
    }
    // Red is the lowest byte and blue the third: 0x0080FE, one step of red from the table's
    // orange, gives "Rouge 254, vert 128, bleu 0". Bits above the third byte are left out.
    return QStringLiteral("Rouge %1, vert %2, bleu %3")
        .arg(colour & 0xFF)
        .arg((colour >> 8) & 0xFF)
        .arg((colour >> 16) & 0xFF);
}
