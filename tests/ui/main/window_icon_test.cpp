// The main window's icon: the icon theme's "kelvarin" when the theme holds
// one (as an installed program's does), the drawn picture otherwise.
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/gui_fixture.h"

using kelvarin::test::GuiFixture;

class WindowIconTest : public QObject {
    Q_OBJECT

  private slots:
    void windowIcon_data() {
        QTest::addColumn<bool>("themeHasIcon");
        QTest::addColumn<QColor>("centreOfFirstLine");  // pixel (10, 9) of the 32-pixel icon
        QTest::newRow("theme holds a kelvarin icon") << true << QColor(0x00, 0xA0, 0x00);
        QTest::newRow("theme without one: the drawn picture") << false << QColor(0x00, 0x00, 0xC0);
    }

    void windowIcon() {
        QFETCH(bool, themeHasIcon);
        QFETCH(QColor, centreOfFirstLine);
        QTemporaryDir themes;
        QDir root(themes.path());
        root.mkpath(QStringLiteral("hicolor/32x32/apps"));
        QFile index(root.filePath(QStringLiteral("hicolor/index.theme")));
        QVERIFY(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=Hicolor\nDirectories=32x32/apps\n\n[32x32/apps]\nSize=32\nType=Fixed\n");
        index.close();
        if (themeHasIcon) {
            // A plain green square, unlike the drawn picture anywhere.
            QImage plain(32, 32, QImage::Format_ARGB32);
            plain.fill(QColor(0x00, 0xA0, 0x00));
            QVERIFY(plain.save(root.filePath(QStringLiteral("hicolor/32x32/apps/kelvarin.png"))));
        }
        QIcon::setThemeSearchPaths({themes.path()});
        QIcon::setThemeName(QStringLiteral("hicolor"));

        GuiFixture fx;
        const QImage shown = fx.openWindow().windowIcon().pixmap(32, 32).toImage();
        QCOMPARE(shown.size(), QSize(32, 32));
        QCOMPARE(shown.pixelColor(10, 9), centreOfFirstLine);
    }
};

QTEST_MAIN(WindowIconTest)
#include "window_icon_test.moc"
