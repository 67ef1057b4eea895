#pragma once

#include <QStringList>
#include <QWidget>

#include "charts/common/centred_lines.h"
#include "charts/common/text_cache.h"
#include "charts/pixels/text_pixels.h"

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

    // How many texts were drawn into pictures of their own to be copied from then on: each
    // should be once per text and background, however many frames show it.
    int textCaptures() const { return textPixels_.captures(); }
    // How many title lines were shaped since the chart was made (see CentredLines::layouts).
    int titleLayouts() const { return titleLines_.layouts(); }
    // How many title lines came from kept glyph pixels, and how many glyphs were captured for them.
    int keptTitleLines() const { return titleLines_.keptLines(); }
    int titleGlyphCaptures() const { return titleLines_.glyphCaptures(); }

protected:
    // The band the title takes at the top of the widget; empty when there is no title.
    QRect titleRect() const;
    // The rest of the widget, where the chart itself goes.
    QRect chartArea() const;
    void paintTitle(QPainter& painter);

    // Work toward the next picture that needs none of its pixels, done as the data changes, ahead
    // of the paint (see docs/design.md). paintEvent does whatever is left undone or has gone
    // stale.
    virtual void prepare() {}
    // Calls prepare() while the chart shows: a series' cue that its data has changed.
    void prepareIfShown();

    // The texts drawn in the widget's font, filled as they are measured or drawn, and a number
    // that moves whenever that font changes.
    TextCache& texts() { return texts_; }
    int fontGeneration() const { return fontGeneration_; }
    // For texts of the widget's font in the painter's pen, inside a paint event that repaints the
    // whole widget; the painter's clip, transform, pen and font stay while it lasts.
    TextPixels::Pass textPass(QPainter& painter) { return {textPixels_, painter, rect()}; }

    void changeEvent(QEvent* event) override;

private:
    QStringList title_;
    CentredLines titleLines_;
    TextCache texts_;
    TextPixels textPixels_;
    int fontGeneration_ = 0;
};
