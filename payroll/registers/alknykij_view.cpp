// The windows of the employee multi-select (`alknykij`, `alknykij41`) and its opening by name.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "payroll/registers/alknykij_view.h"

#include "shell/sajspinbox.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/pipadelegate.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"

namespace vexo::payroll {

using shell::qs;

namespace {

QWidget* active() { return QApplication::activeWindow(); }

// The ticks and filters live in the model `m_`; the table is only its picture. Every handler
// changes the model first and then calls frissit(), which draws all rows again, so a change the
// model refused disappears from the screen by itself.
class AlknykijDialog : public QDialog {
public:
    // With `t1041` the dialog `alknykij41`: the record kind and the old-FEOR tick below the grid.
    AlknykijDialog(const std::vector<AlkSor>& sorok, Kijeloles& kij, shell::Globals& g, QWidget* parent,
                   const AlknykijMod& mod, T1041Valasztas* t1041 = nullptr)
        : QDialog(parent), m_(sorok, kij, shell::today(), mod.legfeljebb), g_(g), mod_(mod), t1041_(t1041) {
        setWindowTitle(qs(mod.cim));
        setModal(true);
        // Closing from the title bar would reject the dialog without calling m_.megsem(), which
        // the cancel button and Esc both do.
        setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
        auto* v = new QVBoxLayout(this);
        racs_ = new QTableWidget(this);
        racs_->setObjectName("racs");
        racs_->setItemDelegate(new shell::PipaDelegate(racs_));
        racs_->setColumnCount(6);
        racs_->setHorizontalHeaderLabels({QStringLiteral("Nyomtat"), QStringLiteral("Név"), QStringLiteral("Törzsszám"),
                                          QStringLiteral("Adóazon."), QStringLiteral("Alk.min."),
                                          QStringLiteral("Jogv.ssz.")});
        racs_->verticalHeader()->hide();
        // Stops typing into the cells; the ticks are not affected, as they change through the
        // items' check state.
        racs_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        racs_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        v->addWidget(racs_, 1);
        auto* h = new QHBoxLayout;
        auto* tl = new QLabel(QStringLiteral("Törzsszám:"), this);
        torzsszam_ = new QLineEdit(this);
        torzsszam_->setObjectName("torzsszam");
        torzsszam_->setMaxLength(12);
        tl->setBuddy(torzsszam_);
        kilepett_ = new QCheckBox(QStringLiteral("&Kilépettek kihagyása"), this);
        // Set before the signals are connected, so the model does not hear of it: the starting
        // switches of `m_` must agree with these ticks.
        kilepett_->setChecked(true);
        egysz_ = new QCheckBox(QStringLiteral("Egyszerűsített fogl. kihagyása"), this);
        egysz_->setChecked(true);
        h->addWidget(tl);
        h->addWidget(torzsszam_);
        h->addWidget(kilepett_);
        h->addWidget(egysz_);
        v->addLayout(h);
        // Without `t1041_` the three controls stay null, so later code must test `t1041_` before
        // it touches them.
        if (t1041_) {
            auto* t = new QHBoxLayout;
            t->addWidget(new QLabel(QStringLiteral("Bejelentés:"), this));
            // Both radio buttons have the same parent and so exclude each other. A `uvagyv` of 1
            // ticks this one, any other value the second.
            kezdet_ = new QRadioButton(QStringLiteral("Biztosítás k&ezdete"), this);
            kezdet_->setObjectName("kezdet");
            vege_ = new QRadioButton(QStringLiteral("Biztosítás &vége"), this);
            vege_->setObjectName("vege");
            (t1041_->uvagyv == 1 ? kezdet_ : vege_)->setChecked(true);
            feor_ = new QCheckBox(QStringLiteral("Régi &FEOR átadása"), this);
            feor_->setObjectName("feoratad");
            feor_->setChecked(t1041_->feoratad);
            t->addWidget(kezdet_);
            t->addWidget(vege_);
            t->addWidget(feor_);
            t->addStretch();
            v->addLayout(t);
        }
        auto* b = new QHBoxLayout;
        auto* mind = new QPushButton(QStringLiteral("&Mindet kijelöli"), this);
        auto* torol = new QPushButton(QStringLiteral("M&indet törli"), this);
        auto* tovabb = new QPushButton(QStringLiteral("&Tovább"), this);
        auto* megsem = new QPushButton(QStringLiteral("Mégsem"), this);
        mind->setObjectName("mind");
        torol->setObjectName("torol");
        tovabb->setObjectName("tovabb");
        megsem->setObjectName("megsem");
        // Enter works as "Tovább".
        tovabb->setDefault(true);
        auto* pl = new QLabel(QStringLiteral("&Példányszám:"), this);
        peldany_ = new shell::sajspinbox(this);
        peldany_->setRange(1, 9);
        // A stored number outside the range is pulled to its edge for display, 0 to 1 and 12 to 9;
        // the global itself changes only on "Tovább".
        peldany_->setValue(std::clamp(g.peldanyszam, 1, 9));
        pl->setBuddy(peldany_);
        pl->setVisible(g.kellpeldanyszam);
        peldany_->setVisible(g.kellpeldanyszam);
        for (QWidget* w : std::initializer_list<QWidget*>{mind, torol, pl, peldany_, tovabb, megsem}) b->addWidget(w);
        v->addLayout(b);
        // setText() does not emit `textEdited`, so writing back the capitals does not start the
        // handler again.
        connect(torzsszam_, &QLineEdit::textEdited, this, [this](const QString& t) {
            const QString up = t.toUpper();
            if (up != t) torzsszam_->setText(up);
            m_.set_torzsszam(up.toStdString());
            frissit();
        });
        connect(kilepett_, &QCheckBox::toggled, this, [this](bool on) {
            m_.set_kilepettek(on);
            frissit();
        });
        connect(egysz_, &QCheckBox::toggled, this, [this](bool on) {
            m_.set_egyszerusitett(on);
            frissit();
        });
        // False from the model means it did not tick everything, and the message follows. The
        // table is drawn in both cases, to show the ticks the model really holds.
        connect(mind, &QPushButton::clicked, this, [this] {
            torzsszam_->clear();
            if (!m_.mindet_kijelol()) tobb();
            frissit();
        });
        connect(torol, &QPushButton::clicked, this, [this] {
            m_.mindet_torol();
            frissit();
        });
        connect(tovabb, &QPushButton::clicked, this, [this] {
            // A hidden box leaves the stored number of copies as it was.
            if (peldany_->isVisible()) g_.peldanyszam = peldany_->value();
            if (t1041_) {
                // The caller's choice is written here only, as 1 for the start and 2 for the end;
                // after a cancel it is unchanged.
                t1041_->uvagyv = kezdet_->isChecked() ? 1 : 2;
                t1041_->feoratad = feor_->isChecked();
            }
            accept();
        });
        // The model hears of the cancel before the dialog closes; the Esc branch must stay the
        // same as this.
        connect(megsem, &QPushButton::clicked, this, [this] {
            m_.megsem();
            reject();
        });
        // The signal also fires for items set from code, so `frissul_` keeps a refresh from being
        // taken for the user's ticks. Only column 0 carries ticks.
        connect(racs_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
            if (it->column() != 0 || frissul_) return;
            // The table row serves as the index into m_.sorok(), which holds because frissit()
            // fills the rows in the model's order; sorting the table itself would tick the wrong
            // employee.
            if (!m_.jelol(size_t(it->row()), it->checkState() == Qt::Checked)) {
                tobb();
                frissit();
            }
        });
        // Comes before the first frissit(), so that the first drawing already shows the right rows
        // and ticks.
        if (mod.szurok) {
            m_.szabaly();
        } else {
            // The picker of relationships: the rows ticked as given, every row may be ticked.
            m_.kapcsolok().kilepettek_kihagyasa = false;
            m_.kapcsolok().egyszerusitett_kihagyasa = false;
            for (QWidget* w : std::initializer_list<QWidget*>{tl, torzsszam_, kilepett_, egysz_}) w->hide();
        }
        frissit();
        resize(720, 480);
    }

protected:
    // QDialog would also reject on Esc, but without telling the model.
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape) {
            m_.megsem();
            reject();
            return;
        }
        QDialog::keyPressEvent(e);
    }

private:
    void tobb() {
        // A caller that gives no text gets no message; the refused tick just disappears.
        if (!mod_.tobb_uzenet.empty())
            shell::control_prompter().message(shell::Ikon::Figyelmeztetes, mod_.cim, mod_.tobb_uzenet);
    }
    void frissit() {
        // Held until all items are in place, otherwise each setCheckState() and setItem() could
        // reach the handler of the ticks.
        frissul_ = true;
        const auto& s = m_.sorok();
        racs_->setRowCount(int(s.size()));
        for (size_t i = 0; i < s.size(); ++i) {
            // The table takes ownership of the new item and deletes the one it replaces, so no
            // pointer to an item may be kept across a refresh.
            auto* tick = new QTableWidgetItem;
            tick->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
            tick->setCheckState(m_.jelolt(i) ? Qt::Checked : Qt::Unchecked);
            racs_->setItem(int(i), 0, tick);
            // In the order of the headers after "Nyomtat", hence the shift by one: cells[0], the
            // name, goes into column 1.
            const std::string cells[] = {s[i].adat.nev, s[i].adat.torzsszam, s[i].adoazon, s[i].adat.alkmin, s[i].jogvssz};
            for (int c = 0; c < 5; ++c) racs_->setItem(int(i), c + 1, new QTableWidgetItem(qs(cells[c])));
        }
        // Each refresh puts the cursor back on the first row; an empty list has no cell to stand
        // on.
        if (!s.empty()) racs_->setCurrentCell(0, 0);
        frissul_ = false;
    }

    Alknykij m_;
    shell::Globals& g_;
    // A copy on purpose: the callers may pass a temporary that is gone before exec(), while tobb()
    // still reads the title and the text.
    AlknykijMod mod_;
    QTableWidget* racs_;
    QLineEdit* torzsszam_;
    QCheckBox *kilepett_, *egysz_;
    QSpinBox* peldany_;
    // Not owned; null in the plain `alknykij`, and otherwise the caller's struct, which must
    // outlive the dialog.
    T1041Valasztas* t1041_;
    QRadioButton *kezdet_ = nullptr, *vege_ = nullptr;
    QCheckBox* feor_ = nullptr;
    bool frissul_ = false;
};

}  // namespace

bool alknykij::run(const std::vector<AlkSor>& sorok, Kijeloles& kij, shell::Globals& g, QWidget* parent,
                   const AlknykijMod& mod) {
    // The dialog lives on the stack and exec() blocks, so the references to the rows, ticks and
    // globals need to last only for this call.
    AlknykijDialog d(sorok, kij, g, parent ? parent : active(), mod);
    return d.exec() == QDialog::Accepted;
}

bool alknykij41::run(const std::vector<AlkSor>& sorok, Kijeloles& kij, shell::Globals& g, T1041Valasztas& v,
                     QWidget* parent) {
    // Runs with the default AlknykijMod; it is the address of `v` that brings up the extra row.
    AlknykijDialog d(sorok, kij, g, parent ? parent : active(), AlknykijMod{}, &v);
    d.setObjectName("alknykij41");
    return d.exec() == QDialog::Accepted;
}

void register_alknykij(shell::FormRegistry& registry) {
    // No parent is passed, so run() falls back to the active window at the time of the call.
    alknykij_ablak_bejegyez([](const std::vector<AlkSor>& sorok, Kijeloles& kij, const AlknykijMod& mod) {
        return alknykij::run(sorok, kij, shell::globals(), nullptr, mod);
    });
    registry.add("alknykij", [](const std::vector<Value>&) {
        shell::Globals& g = shell::globals();
        // With no folder set, the table is looked for in the current directory, as "./alkalm.dbf".
        const std::string folder = g.ktar.empty() ? std::string(".") : g.ktar;
        auto c = table::Cursor::open(folder + "/alkalm.dbf", table::OpenMode::ReadOnly);
        if (!c) {
            shell::QtPrompter(active()).message(shell::Ikon::Hiba, "HIBA!", c.error().message);
            return Value();
        }
        auto sorok = alk_sorok(*c);
        if (!sorok) return Value();
        // The result is not passed on: whoever opens the form by name reads the ticks from
        // munkamenet_kijeloles().
        alknykij::run(*sorok, munkamenet_kijeloles(), g);
        return Value();
    });
}

}  // namespace vexo::payroll
