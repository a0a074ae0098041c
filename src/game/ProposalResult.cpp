/*
 * Puts a marked proposal into French words for a screen reader. SpokenResult builds the word and
 * the list of its marks in one pass, converting each letter to UTF-8, and the outcome then chooses
 * the ending.
 */
#include "game/ProposalResult.h"

#include "base/Cp1252.h"

namespace {

constexpr int AttemptsPerWord = 5;

// A blank, which a word may hold, would be said as nothing.
std::string SpokenLetter(const std::string& letter) {
    if (letter.empty()) {
        return "case vide";
    }
    return letter == " " ? "espace" : letter;
}

}  // namespace

std::string MarkName(Mark mark) {
    switch (mark) {
        case Mark::WellPlaced:
            return "bien placée";
        case Mark::Present:
            return "présente";
        case Mark::Absent:
            // Absent leaves the switch for the final return, so the function returns a text
            // whatever the value.
            break;
    }
    return "absente";
}

std::string SpokenResult(const ProposalResult& result) {
    std::string word;
    std::string letters;
    for (std::size_t k = 0; k < result.Letters.size(); ++k) {
        const std::string letter = Cp1252::ToUtf8(result.Letters[k]);
        // The dash keeps an empty box audible in its place: T, A, empty, L, E gives "TA-LE".
        word += letter.empty() ? "-" : letter;
        letters += k == 0 ? "" : ", ";
        letters += SpokenLetter(letter) + " " + MarkName(result.Marks[k]);
    }
    switch (result.Outcome) {
        case ProposalOutcome::WordFound:
            // With all five letters well placed, the list of marks would add nothing and is left
            // out.
            return word + " : toutes bien placées. Mot trouvé ! Mots trouvés : " +
                   std::to_string(result.WordsFound) + ".";
        case ProposalOutcome::WordMissed:
            return word + " : " + letters +
                   ". Mot manqué, il fallait trouver : " + Cp1252::ToUtf8(result.Word) +
                   ". Mots proposés : " + std::to_string(result.WordsProposed) + ".";
        case ProposalOutcome::NextRow:
        case ProposalOutcome::GameGone:
            break;
    }
    // Attempt 3 leaves "2 essais", attempt 4 leaves "1 essai" in the singular.
    const int left = AttemptsPerWord - result.Attempt;
    return word + " : " + letters + ". Il reste " + std::to_string(left) +
           (left == 1 ? " essai." : " essais.");
}
