// The diver's actions written as steps, played on the choices alone: the
// same words the screen tests play on the real widgets
// (planner_test_support.h), so that a road written once is played both ways.
//   "depth:21", "type depth:20"      the depth list
//   "time:60", "type time:61"        the bottom-time list shown
//   "note:…"                         the note of the shown row
//   "site1:…", "site2:…"             the dive sites
//   "reveal"                         "Klicka här när du har bestämt …"
//   "interval:0:29 - 0:49", "type interval:…"   the interval list shown
//   "go"                             "Fortsätt ->"
//   "second:15", "type second:20"    the second-dive depth list shown
//   "amdt:…", "rnt:…"                the AMDT and RNT fields
//   "back"                           "Tillbaka till dyk1"
#pragma once

#include "plan/choices.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace steps {

// Plays one step; false, with the reason in `why`, when it names no entry
// of its list or no list is shown to act on, as a diver could not either.
bool play(plan::Choices& choices, const QString& step, QString* why);

// The choices that the steps make from the start; nothing when a step could
// not be played, with the reason in `why`.
std::optional<plan::Choices> played(const QStringList& steps, QString* why);

} // namespace steps
