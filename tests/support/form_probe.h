/*
 * Gives tests a thin handle on a live window: named lookups into its object tree and references to
 * the form's own fields, so a write through them changes what the window runs on.
 */
#pragma once

#include <QAction>
#include <QTabWidget>

#include "charts/bubble/bubble_chart.h"
#include "charts/pie/pie_chart.h"
#include "window/main.h"

// Reaches into the window the way only tests may: its components by name and its private state.
struct TForm1Probe {
    TForm1& form;

    template <typename T>
    T* component(const char* name) const {
        auto* found = form.findChild<T*>(QLatin1String(name));
        // findChild gives null when no descendant has both this name and this type; builds without
        // Q_ASSERT hand that null on.
        Q_ASSERT(found);
        return found;
    }
    QAction* action(const char* name) const { return component<QAction>(name); }
    BubbleChart* bubbles() const { return component<BubbleChart>("Chart1"); }
    PieChart* pie() const { return component<PieChart>("Chart2"); }
    QTabWidget* pages() const { return component<QTabWidget>("PageControl1"); }

    wealth::Holdings& wealth() const { return form.FWealth; }
    std::int32_t& step() const { return form.FStep; }
    bool running() const { return form.FRunning; }
    void refresh() const { form.UpdateCharts(); }
};
