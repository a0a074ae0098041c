#pragma once

// The mark of one letter of a proposal against the secret word.
enum class Mark { WellPlaced, Present, Absent };
