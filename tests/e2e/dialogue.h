#pragma once

// The program's own texts as the window shows them (trailing blanks cut, "? " as "?") and
// the steps through its questions that several tests take.

#include <string>

#include "zelkor_run.h"

namespace zelkor::e2e {

inline const std::string kStartPrompt = " PRESS (ENTER) TO START PROGRAM! ?";
inline const std::string kDream = " This was a Small Dream... Now it's Reality! :)";
inline const std::string kGamesPrompt = " ENTER HOW MANY GAMES TO PLAY ?";
inline const std::string kSpeedPrompt = " ENTER THE PLAY SPEED (ENTER) = DEFAULT 123456789 ?";
inline const std::string kGameTypePrompt = "                              ENTER THE GAME TYPE... ?";
inline const std::string kLearningPlusPrompt =
    " FOR THE ZELKOR(O) V ZELKOR(X) GAMES (LEARNING +) (Y) = YES  (N) = NO ?";
inline const std::string kRandomLearningPrompt =
    " DO YOU WANT TO USE LEARNING FOR THE RANDOM GAMES ? (Y) = YES  (N) = NO ?";
inline const std::string kFinalPrompt = " PRESS (ENTER) FOR A NEW GAME OR (Q) TO QUIT! ?";
inline const std::string kEndMessage = "Press any key to continue";

inline bool credits_shown(const ScreenText& s) {
  return s.row(3) == kDream && !s.row(28).empty();
}

// The credits, or the question after them when the pause was over before a look saw it.
inline bool credits_or_after(const ScreenText& s) {
  return credits_shown(s) || s.row(3).starts_with(kGamesPrompt);
}

// Types an answer and Enter once the row shows `prompt`.
inline void answer(ZelkorRun& run, int row, const std::string& prompt, const std::string& text) {
  run.wait_for_text(row, prompt);
  if (!text.empty()) run.type(text);
  run.key("Return");
}

// From the start to the help screen and its menu: games to play and the play speed given.
inline void answer_opening_questions(ZelkorRun& run, const std::string& games,
                                     const std::string& speed) {
  answer(run, 21, kStartPrompt, "");
  // The credits may come and go between two looks at the window: the question is what counts.
  answer(run, 3, kGamesPrompt, games);
  answer(run, 3, kSpeedPrompt, speed);
}

}  // namespace zelkor::e2e
