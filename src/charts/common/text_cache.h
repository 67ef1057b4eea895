#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QStaticText>
#include <QString>

// The widths and laid-out glyphs of the texts a chart draws in one font. Kept from frame to
// frame: a pie's labels never change and its values repeat, so each text is shaped only once.
class TextCache {
public:
    explicit TextCache(const QFont& font = QFont());

    // Forgets every text measured in the previous font.
    void setFont(const QFont& font);

    int lineHeight() const { return metrics_.height(); }
    int width(const QString& text);
    // Drawn with its top left corner at the position given to QPainter::drawStaticText. Both
    // references stay valid until the next call.
    const QStaticText& prepared(const QString& text);

private:
    struct Entry {
        int width = 0;
        QStaticText prepared;
        bool isPrepared = false;
    };

    Entry& entry(const QString& text);

    QFont font_;
    QFontMetrics metrics_;
    QHash<QString, Entry> entries_;
};
