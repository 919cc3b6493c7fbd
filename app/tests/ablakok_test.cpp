// Every form the program registers, opened as the menu opens it on the demo books of 2014, on a
// screen of 1366x768 and on one of 1024x768: no box, label or column head of its window (every tab page of it, and every
// window it opens on its way) is cut by the window where the screen had room for more, and no
// label's or button's text is cut short by its own box; no access key has two owners in a window
// as it opens, nor in a register's window in its edit state.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeView>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/tests/bejaras.h"
#include "app/urlapok.h"
#include "shell/formregistry.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"
#include "shell/shipped.h"
#include "shell/startup.h"
#include "shell/tests/widgettest.h"
#include "shell/torzs_view.h"
#include "shell/ugyfval.h"

using namespace vexo;
namespace fs = std::filesystem;

namespace {

std::string nev_of(const QWidget* w) {
    std::string s = w->metaObject()->className();
    if (!w->objectName().isEmpty()) s += " " + w->objectName().toStdString();
    if (auto* l = qobject_cast<const QLabel*>(w)) s += " \"" + l->text().left(40).toStdString() + "\"";
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) s += " \"" + b->text().left(40).toStdString() + "\"";
    return s;
}

// Whether `c` is inside a grid's cells, a menu or another widget whose own rules place it.
bool maga_helyezi(const QWidget* c, const QWidget* window) {
    for (const QWidget* p = c->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QMenu*>(p) ||
            qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p))
            return true;
        if (p->inherits("QTabBar") || p->inherits("QScrollBar")) return true;
    }
    return false;
}

// What of the window `w`, as it stands now, is cut where the screen had room.
std::vector<std::string> vagott(QWidget* w) {
    std::vector<std::string> out;
    const QRect room = w->screen()->availableGeometry();
    // The window could not grow: a scroll area of it may scroll in that direction (a title bar's
    // height is kept free where the platform draws no frame).
    const QRect keret = w->frameGeometry();
    const int cim = keret.height() == w->height() ? 30 : 0;
    const bool szeles = keret.width() >= room.width() - 4;
    const bool magas = keret.height() + cim >= room.height() - 4;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (!c->isVisible() || c->window() != w || c->width() <= 0 || c->height() <= 0) continue;
        const bool vezerlo = qobject_cast<QLabel*>(c) || qobject_cast<QLineEdit*>(c) || qobject_cast<QAbstractButton*>(c) ||
                             qobject_cast<QComboBox*>(c) || qobject_cast<QAbstractSpinBox*>(c) ||
                             qobject_cast<QAbstractItemView*>(c);
        if (!vezerlo || maga_helyezi(c, w)) continue;
        if (auto* l = qobject_cast<QLabel*>(c); l && l->text().trimmed().isEmpty() && !l->pixmap().isNull()) continue;
        // Cut by its window or by a page the window holds.
        QRect r(c->mapTo(w, QPoint(0, 0)), c->size());
        QRect lathato = r;
        bool gorget_v = false, gorget_f = false;
        for (QWidget* p = c->parentWidget(); p && p != w; p = p->parentWidget()) {
            const QRect pr(p->mapTo(w, QPoint(0, 0)), p->size());
            const QRect elotte = lathato;
            lathato = lathato.intersected(pr);
            const bool nezet = qobject_cast<QAbstractScrollArea*>(p->parentWidget()) &&
                               static_cast<QAbstractScrollArea*>(p->parentWidget())->viewport() == p;
            if (nezet) {
                gorget_v = gorget_v || lathato.width() < elotte.width();
                gorget_f = gorget_f || lathato.height() < elotte.height();
            }
        }
        lathato = lathato.intersected(w->rect());
        if (lathato.width() < r.width() && !(gorget_v && szeles))
            out.push_back(nev_of(c) + " cut in width: " + std::to_string(lathato.width()) + " of " + std::to_string(r.width()));
        if (lathato.height() < r.height() && !(gorget_f && magas))
            out.push_back(nev_of(c) + " cut in height: " + std::to_string(lathato.height()) + " of " + std::to_string(r.height()));
        // A text cut short by its own box.
        if (auto* l = qobject_cast<QLabel*>(c); l && !l->text().isEmpty() && l->textFormat() != Qt::RichText) {
            if (!l->wordWrap() && !szeles && l->sizeHint().width() > l->width() + 1)
                out.push_back(nev_of(c) + " text cut: needs " + std::to_string(l->sizeHint().width()) + ", has " +
                              std::to_string(l->width()));
            if (l->wordWrap() && !magas && l->heightForWidth(l->width()) > l->height() + 1)
                out.push_back(nev_of(c) + " wrapped text cut: needs " + std::to_string(l->heightForWidth(l->width())) +
                              " high, has " + std::to_string(l->height()));
        }
        if (auto* b = qobject_cast<QPushButton*>(c); b && !b->text().isEmpty()) {
            const int need = b->fontMetrics().horizontalAdvance(QString(b->text()).remove('&')) + 4;
            if (need > b->width())
                out.push_back(nev_of(c) + " caption cut: needs " + std::to_string(need) + ", has " + std::to_string(b->width()));
        }
        // A grid's heads and its columns.
        QHeaderView* h = nullptr;
        if (auto* t = qobject_cast<QTableView*>(c)) h = t->horizontalHeader();
        else if (auto* t = qobject_cast<QTreeView*>(c)) h = t->header();
        if (h && !h->isHidden() && h->model()) {
            for (int i = 0; i < h->count(); ++i) {
                if (h->isSectionHidden(i) || h->sectionSize(i) == 0) continue;
                const QString text = h->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
                if (text.isEmpty() || text.contains('\n')) continue;
                const int need = h->fontMetrics().horizontalAdvance(text) + 4;
                if (h->sectionSize(i) < need)
                    out.push_back(nev_of(c) + " column head \"" + text.toStdString() + "\" cut: needs " + std::to_string(need) +
                                  ", has " + std::to_string(h->sectionSize(i)));
            }
            auto* v = static_cast<QAbstractItemView*>(c);
            if (!szeles && h->length() > v->viewport()->width() + 1 && !h->stretchLastSection())
                out.push_back(nev_of(c) + " columns past its width: " + std::to_string(h->length()) + " in " +
                              std::to_string(v->viewport()->width()) + " while the window could be wider");
        }
    }
    return out;
}

// With LEDVORA_ABLAK_KEP=<folder> each page walked is saved there as a picture (for a look at
// what the walk found).
void kep(QWidget* w, const std::string& lap) {
    const char* hova = std::getenv("LEDVORA_ABLAK_KEP");
    if (!hova) return;
    std::string nev = w->objectName().toStdString() + "_" + w->windowTitle().toStdString() + "_" + lap;
    for (char& c : nev)
        if (c == '/' || c == ' ' || c == '&') c = '_';
    w->grab().save(QString::fromStdString(std::string(hova) + "/" + nev + ".png"));
}

// Each access key two shown controls of the window claim on any of its pages (Alt+x then only
// moves the focus between them and presses neither), with `allapot` before it.
void kulcsai(QWidget* w, const std::string& allapot, std::vector<std::string>& kulcsok) {
    app_tests::lapokon(w, [&](const std::string&, const std::string& elotag) {
        for (const std::string& k : shell::testing::ketszer_foglalt(w)) kulcsok.push_back(allapot + elotag + k);
    });
}

// Every page of every tab of the window brought to the front in turn, its cut parts noted, and
// in `kulcsok` each access key two of its shown controls claim.
std::vector<std::string> minden_lap(QWidget* w, std::vector<std::string>& kulcsok) {
    std::vector<std::string> out;
    app_tests::lapokon(w, [&](const std::string& lap, const std::string& elotag) {
        kep(w, lap);
        for (const std::string& s : vagott(w)) out.push_back(elotag + s);
        for (const std::string& k : shell::testing::ketszer_foglalt(w)) kulcsok.push_back(elotag + k);
    });
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// A register's window in its edit state, as a user enters it by "Módosítás" and by "Új tétel"
// (each where it is enabled): the access keys its pages answer then.
void szerkesztve(QWidget* w, std::vector<std::string>& kulcsok) {
    app_tests::szerkesztve(w, [&](const std::string& allapot) { kulcsai(w, allapot, kulcsok); });
}

// The walk on a screen of `szeles` x `magas`.
void bejaras(int szeles, int magas) {
    app_tests::kepernyo(szeles, magas);
    shell::testing::app();
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(szeles, magas));
    shell::fit_windows_to_screen();

    app_tests::DemoKonyvek demo;
    ASSERT_TRUE(demo.hiba().empty()) << demo.hiba();
    std::string hibak, kulcs_hibak, nem_zarultak;
    const int megnyitott = app_tests::minden_urlap(
        [&](const std::string& nev, QWidget* w) {
            std::vector<std::string> ketszer;
            for (const std::string& s : minden_lap(w, ketszer))
                hibak += "\n" + nev + " › " + w->windowTitle().toStdString() + " (" + std::to_string(w->width()) + "x" +
                         std::to_string(w->height()) + "): " + s;
            szerkesztve(w, ketszer);
            std::sort(ketszer.begin(), ketszer.end());
            ketszer.erase(std::unique(ketszer.begin(), ketszer.end()), ketszer.end());
            for (const std::string& k : ketszer) kulcs_hibak += "\n" + nev + " › " + w->windowTitle().toStdString() + ": " + k;
        },
        [&](const std::string& nev) { nem_zarultak += " " + nev; });
    EXPECT_TRUE(nem_zarultak.empty()) << "forms that did not close:" << nem_zarultak;
    EXPECT_GT(megnyitott, 100) << "the walk opened too few windows";
    EXPECT_TRUE(hibak.empty()) << "cut where the screen had room:" << hibak;
    EXPECT_TRUE(kulcs_hibak.empty()) << "access keys with two owners as the window opens or as a register edits:" << kulcs_hibak;
}

}  // namespace

TEST(Windows, NoFormCutsItsBoxesWhereTheScreenHadRoomAt1366x768) {
    if (QApplication::instance()) GTEST_SKIP() << "needs a process of its own (the screen's size is set before the application)";
    bejaras(1366, 768);
}

TEST(Windows, NoFormCutsItsBoxesWhereTheScreenHadRoomAt1024x768) {
    if (QApplication::instance()) GTEST_SKIP() << "needs a process of its own (the screen's size is set before the application)";
    bejaras(1024, 768);
}
