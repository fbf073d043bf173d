#include <gtest/gtest.h>

#include "player/AutoPlayerSkill.h"

namespace {

using Kestrune::AutoPlayerSkill;

// A skill made without a level plays as the average player does: every figure is the one the
// default level gives, so the two can never drift apart.
TEST(AutoPlayerSkillTest, ADefaultMadeSkillIsTheDefaultLevel) {
    const AutoPlayerSkill made;
    const AutoPlayerSkill level = AutoPlayerSkill::FromLevel(AutoPlayerSkill::kDefault);
    const struct {
        const char* name;
        float AutoPlayerSkill::*field;
    } figures[] = {
        {"reactionSeconds", &AutoPlayerSkill::reactionSeconds},
        {"aimErrorDegrees", &AutoPlayerSkill::aimErrorDegrees},
        {"turnDegreesPerSecond", &AutoPlayerSkill::turnDegreesPerSecond},
        {"burstSeconds", &AutoPlayerSkill::burstSeconds},
        {"pauseSeconds", &AutoPlayerSkill::pauseSeconds},
        {"walkShare", &AutoPlayerSkill::walkShare},
        {"lookRoundSeconds", &AutoPlayerSkill::lookRoundSeconds},
        {"holdDistance", &AutoPlayerSkill::holdDistance},
        {"healBelow", &AutoPlayerSkill::healBelow},
        {"healedAt", &AutoPlayerSkill::healedAt},
    };
    for (const auto& f : figures)
        EXPECT_FLOAT_EQ(made.*f.field, level.*f.field) << f.name;
    EXPECT_EQ(made.sprints, level.sprints);
}

}  // namespace
