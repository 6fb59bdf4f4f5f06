#pragma once

// The help screen's fifteen lines as they read on screen (trailing blanks dropped), shared by
// the headless and the window tiers. Kept apart from the program's own text so that a changed
// word fails a test.

#include <array>
#include <string_view>

namespace zelkor::testing {

inline constexpr std::array<std::string_view, 15> kHelpRows = {
    " This final version plays as perfect as possible for a learning Tic-Tac-Toe...",
    " program :) The learning data is saved in two files PELMORIQDATA1.TXT and...",
    " PELMORIQDATA2.TXT",
    " For the Strongest learning the Random games are not saved by default! but it...",
    " is possible by using the Yes/No option ? this can be used to Test the program.",
    " It is recommended to use & save different learning data in seperate folders...",
    " and a copy of the program,as the learning files cannot be renamed to work!",
    " The New! Human v Human option can be used to Train the program quickly as an...",
    " option,the Stronger the player the Stronger the program! :) and it can of...",
    " course be used by two players to play games :)",
    " The last option when playing ZELKOR(O) V ZELKOR(X) matches is...eventually...",
    " they will reach a Draw! so again using the Yes/No option ? it is possible...",
    " to use (LEARNING +) where if there are 4 Draws! in a row then a Random first...",
    " move will be played,this will break the Stalemate and increase the learning ?..",
    " in a different way to Human v Zelkor games played,a kind of lazy learning :)",
};

}  // namespace zelkor::testing
