#pragma once

#include <QStringList>
#include <QWidget>

#include "charts/common/text_cache.h"

class QPainter;

// What both charts share: a button-face panel with a title of one or more centred lines on top.
class Chart : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QStringList title READ title WRITE setTitle)

public:
    explicit Chart(QWidget* parent = nullptr);

    const QStringList& title() const { return title_; }
    // A new title repaints the chart, coalesced with any other repaint asked for meanwhile.
    void setTitle(const QStringList& lines);

protected:
    // The band the title takes at the top of the widget; empty when there is no title.
    QRect titleRect() const;
    // The rest of the widget, where the chart itself goes.
    QRect chartArea() const;
    void paintTitle(QPainter& painter);

    // The texts drawn in the widget's font, filled as they are measured or drawn, and a number
    // that moves whenever that font changes.
    TextCache& texts() { return texts_; }
    int fontGeneration() const { return fontGeneration_; }

    void changeEvent(QEvent* event) override;

private:
    QStringList title_;
    TextCache texts_;
    int fontGeneration_ = 0;
};
