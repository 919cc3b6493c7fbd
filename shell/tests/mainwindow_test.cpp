// The main window: its size the first time and as the user left it, and the windows that
// open without a caller in its middle.
#include "shell/mainwindow.h"
#include "shell/program.h"

#include "widgettest.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QTreeView>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>

using namespace vexo::shell;
using vexo::shell::testing::app;

TEST(MainWindow, OpensOverTheScreenThenAsTheUserLeftIt) {
    app();
    QTemporaryDir dir;
    QSettings own(dir.filePath("vexo.ini"), QSettings::IniFormat);
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    {
        MainWindow w;
        w.open_window(own);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // The whole window, menu and status line, lies on the screen's free area.
        EXPECT_TRUE(free.contains(w.geometry())) << w.geometry().width() << "x" << w.geometry().height();
        EXPECT_GE(w.width(), free.width() - 20);  // maximised, less a frame
        w.showNormal();
        w.setGeometry(40, 30, 640, 480);
        w.remember_size(own);
    }
    MainWindow again;
    again.open_window(own);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    EXPECT_EQ(again.size(), QSize(640, 480));
}

TEST(MainWindow, AWindowWithoutACallerOpensInItsMiddle) {
    app();
    QTemporaryDir dir;
    QSettings own(dir.filePath("vexo.ini"), QSettings::IniFormat);
    own.setValue("foablak/meret", QByteArray());
    MainWindow w;
    w.open_window(own);
    w.showNormal();
    w.setGeometry(100, 80, 600, 400);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    centre_new_windows_on(&w);
    QDialog orphan;  // no parent: the toolkit would put it in the middle of the screen
    orphan.resize(200, 100);
    orphan.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&orphan));
    QPoint off = orphan.frameGeometry().center() - w.frameGeometry().center();
    EXPECT_LE(off.manhattanLength(), 4) << off.x() << "," << off.y();
}

// A window opens within the screen: one sized wider than the screen (a register laid out for a
// wide screen) is cut to the screen's free area and lies on it; a form page in a scroll area opens
// at the size it needs to show whole, up to the screen.
TEST(MainWindow, WindowsOpenWithinTheScreenAtTheSizeTheirContentNeeds) {
    app();
    static bool once = [] {
        fit_windows_to_screen();
        return true;
    }();
    (void)once;
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget parent;
    parent.setGeometry(free.left() + 10, free.top() + 40, 300, 200);
    parent.show();
    {
        QDialog wide(&parent);
        wide.resize(free.width() + 400, 300);
        wide.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&wide));
        EXPECT_LE(wide.frameGeometry().width(), free.width());
        EXPECT_GE(wide.frameGeometry().left(), free.left());
        EXPECT_LE(wide.frameGeometry().right(), free.right());
        EXPECT_GE(wide.frameGeometry().top(), free.top());
    }
    {
        QDialog form(&parent);
        auto* layout = new QVBoxLayout(&form);
        auto* area = new QScrollArea(&form);
        auto* page = new QWidget;
        page->setMinimumSize(free.width() / 2, free.height() / 2);
        area->setWidget(page);
        layout->addWidget(area);
        form.resize(120, 80);  // as a form sizes itself before its pages are filled
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        EXPECT_GE(area->viewport()->width(), page->minimumWidth()) << "the page shows whole in width " << form.width() << "x" << form.height() << " free " << free.width() << "x" << free.height();
        EXPECT_GE(area->viewport()->height(), page->minimumHeight()) << "the page shows whole in height";
        EXPECT_TRUE(free.contains(form.frameGeometry()));
    }
}

// No window shows the program file's name: one without a title of its own is "Ledvora".
TEST(MainWindow, AWindowWithoutATitleOfItsOwnIsLedvora) {
    app();
    static bool once = [] {
        fit_windows_to_screen();
        return true;
    }();
    (void)once;
    QDialog untitled;
    untitled.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&untitled));
    EXPECT_EQ(untitled.windowTitle(), QStringLiteral("Ledvora"));
    QDialog titled;
    titled.setWindowTitle(QStringLiteral("Nyomtatás"));
    titled.show();
    EXPECT_EQ(titled.windowTitle(), QStringLiteral("Nyomtatás"));
}

// Qt's file dialog in Hungarian: the words its own translation leaves in English are ours.
TEST(MainWindow, TheFileDialogsWordsAreHungarian) {
    app();
    if (!install_qt_hungarian(*QCoreApplication::instance())) GTEST_SKIP() << "qtbase_hu.qm is not installed";
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms"), QStringLiteral("Mappa"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Mentés másként"));
}

// What Qt draws follows the program's Hungarian locale: the folder dialog's dates are written as
// a Hungarian writes them ("2026. 12. 29. 23:43"), whatever locale the system gives (the test's is
// C, where the toolkit writes "29 Dec 2026 23:43:54").
TEST(MainWindow, TheFolderDialogsDatesAreHungarian) {
    app();
    (void)install_qt_hungarian(*QCoreApplication::instance());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("mentes"));
    QFileDialog d(nullptr, QStringLiteral("Mentés helye"), dir.path());
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setFileMode(QFileDialog::Directory);
    d.setViewMode(QFileDialog::Detail);
    d.show();
    auto* view = d.findChild<QTreeView*>("treeView");
    ASSERT_NE(view, nullptr);
    // The folder's entries come from the model's own thread: waited for as a state, not a time.
    QAbstractItemModel* m = view->model();
    int row = -1;
    while (row < 0) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const QModelIndex root = view->rootIndex();
        for (int r = 0; r < m->rowCount(root); ++r)
            if (m->index(r, 0, root).data().toString() == "mentes") row = r;
    }
    const QModelIndex root = view->rootIndex();
    ASSERT_GE(row, 0) << "the folder is listed";
    const QString shown = m->index(row, 3, root).data().toString();
    const QDateTime when = QFileInfo(QDir(dir.path()).filePath("mentes")).lastModified();
    EXPECT_EQ(shown, QLocale(QLocale::Hungarian, QLocale::Hungary).toString(when, QLocale::ShortFormat));
    for (const char* angol : {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"})
        EXPECT_FALSE(shown.contains(QString::fromLatin1(angol))) << shown.toStdString();
    d.reject();
}
