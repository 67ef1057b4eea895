#include <QPainter>
#include <QWidget>
#include <QTest>
#include <functional>

#include "charts/pixels/kept_picture.h"
#include "support/stroke_canvas.h"

namespace {

constexpr QSize CanvasSize(60, 40);

// What a test paints inside its rectangle, with the text it shows.
using Scene = std::function<void(QPainter&, const QRect&, const QString&)>;

// A white panel framed in black with a text, as a legend is.
void framedText(QPainter& painter, const QRect& rect, const QString& text) {
    painter.fillRect(rect, Qt::black);
    painter.fillRect(rect.adjusted(1, 1, -1, -1), Qt::white);
    painter.drawText(rect.topLeft() + QPoint(3, 3 + painter.fontMetrics().ascent()), text);
}

// Paints its scene on a grey ground, through one KeptPicture kept from paint to paint or
// straight, after `setUp` has prepared the painter.
class SceneCanvas : public QWidget {
public:
    SceneCanvas(bool kept, Scene scene, std::function<void(QPainter&)> setUp)
        : kept_(kept), scene_(std::move(scene)), setUp_(std::move(setUp)) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(CanvasSize);
    }

    QRect rect_{5, 4, 40, 20};
    QString text{QStringLiteral("10")};
    std::uint64_t content = 1;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::gray);
        painter.setPen(Qt::darkBlue);
        if (setUp_) {
            setUp_(painter);
        }
        const auto paint = [this](QPainter& target) { scene_(target, rect_, text); };
        if (kept_) {
            KeptPicture::Frame frame(painter, rect());
            picture_.paint(frame, rect_, content, paint);
        } else {
            paint(painter);
        }
    }

private:
    bool kept_;
    Scene scene_;
    std::function<void(QPainter&)> setUp_;
    KeptPicture picture_;
};

struct Change {
    QPoint move;  // of the rectangle
    QString text;
    bool newContent;
};

}  // namespace

Q_DECLARE_METATYPE(Scene)
Q_DECLARE_METATYPE(std::function<void(QPainter&)>)
Q_DECLARE_METATYPE(Change)

class KeptPictureTest : public QObject {
    Q_OBJECT

private slots:
    void paintsAsThePaintDoes_data();
    void paintsAsThePaintDoes();
};

void KeptPictureTest::paintsAsThePaintDoes_data() {
    using SetUp = std::function<void(QPainter&)>;
    QTest::addColumn<Scene>("scene");
    QTest::addColumn<SetUp>("setUp");
    QTest::addColumn<Change>("change");
    const Scene framed(framedText);
    const QString same = QStringLiteral("10");
    QTest::newRow("again") << framed << SetUp() << Change{{}, same, false};
    QTest::newRow("moved by whole pixels") << framed << SetUp() << Change{{3, 7}, same, false};
    QTest::newRow("new content") << framed << SetUp() << Change{{}, QStringLiteral("27"), true};
    QTest::newRow("partly outside") << framed << SetUp() << Change{{30, 25}, same, false};
    QTest::newRow("translated by part of a pixel")
        << framed << SetUp([](QPainter& painter) { painter.translate(0.5, 0.25); })
        << Change{{1, 0}, same, false};
    QTest::newRow("another font") << framed << SetUp([](QPainter& painter) {
        QFont font = painter.font();
        font.setPixelSize(15);
        painter.setFont(font);
    }) << Change{{}, same, false};
    QTest::newRow("clipped") << framed << SetUp([](QPainter& painter) {
        painter.setClipRect(QRect(0, 0, 30, 20));
    }) << Change{{}, same, false};
    QTest::newRow("half opaque") << framed
                                 << SetUp([](QPainter& painter) { painter.setOpacity(0.5); })
                                 << Change{{2, 2}, same, false};
    // None can be kept: the ground shows through part of one, between the parts of another, and
    // the last paints out of its rectangle.
    QTest::newRow("showing through")
        << Scene([](QPainter& painter, const QRect& rect, const QString& text) {
               framedText(painter, rect, text);
               painter.fillRect(QRect(rect.topRight() + QPoint(1, 0), QSize(2, rect.height())),
                                QColor(255, 0, 0, 128));
           })
        << SetUp() << Change{{1, 1}, same, false};
    QTest::newRow("two panels apart")
        << Scene([](QPainter& painter, const QRect& rect, const QString& text) {
               framedText(painter, rect, text);
               painter.fillRect(QRect(rect.topRight() + QPoint(2, 0), QSize(1, 5)), Qt::black);
           })
        << SetUp() << Change{{1, 1}, same, false};
    QTest::newRow("reaching out") << Scene([](QPainter& painter, const QRect& rect,
                                              const QString& text) {
        framedText(painter, rect.adjusted(0, 0, 12, 8), text);
    }) << SetUp() << Change{{1, 1}, same, false};
}

// Each scene rendered at ratios 1, 2 and 1.5, at two offsets, first as it was, then changed as the
// row says and painted twice, gives the pictures its paint gives.
void KeptPictureTest::paintsAsThePaintDoes() {
    QFETCH(Scene, scene);
    QFETCH(std::function<void(QPainter&)>, setUp);
    QFETCH(Change, change);
    for (const qreal ratio : {1.0, 2.0, 1.5}) {
        for (const QPoint offset : {QPoint(), QPoint(3, 1)}) {
            SceneCanvas kept(true, scene, setUp);
            SceneCanvas plain(false, scene, setUp);
            QCOMPARE(renderAt(kept, ratio, offset), renderAt(plain, ratio, offset));
            for (SceneCanvas* canvas : {&kept, &plain}) {
                canvas->rect_.translate(change.move);
                canvas->text = change.text;
                canvas->content += change.newContent ? 1 : 0;
            }
            for (int paint = 0; paint < 2; ++paint) {
                QCOMPARE(renderAt(kept, ratio, offset), renderAt(plain, ratio, offset));
            }
        }
    }
}

QTEST_MAIN(KeptPictureTest)
#include "tst_kept_picture.moc"
