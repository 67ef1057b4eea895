#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include "support/pie_run_states.h"

using Counts = QList<double>;

// The pies a run shows: the ten equal slices, then the band counts after every 11 steps of a
// seeded run of the model until long after it has settled.
inline QList<QPair<QString, Counts>> pieRunStates() {
    QList<QPair<QString, Counts>> states{{QStringLiteral("start"), Counts(10, 100.0)}};
    for (const auto& state : PieRunStates) {
        states.append({QStringLiteral("step %1").arg(state[0]), Counts(state + 1, state + 11)});
    }
    return states;
}

// States a run reaches rarely or only in the thin bands' worst arrangement.
inline const QList<QPair<QString, Counts>> CrowdedPieStates = {
    {"after 100 steps", {3, 21, 96, 216, 278, 226, 119, 33, 7, 1}},
    {"equilibrium", {412, 233, 150, 96, 51, 30, 17, 7, 3, 1}},
    {"empty bands among thin ones", {395, 262, 160, 95, 50, 25, 9, 0, 3, 1}},
    {"empty bands in a row", {520, 301, 120, 50, 6, 0, 0, 0, 2, 1}},
    {"nine thin bands above three o'clock", {1, 1, 1, 1, 1, 1, 1, 1, 1, 991}},
    {"nine thin bands below three o'clock", {991, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"thin bands at nine o'clock", {496, 1, 1, 1, 1, 1, 1, 1, 1, 496}},
    {"every band empty but one", {0, 0, 0, 0, 1000, 0, 0, 0, 0, 0}},
    {"every band empty", Counts(10, 0.0)},
};
