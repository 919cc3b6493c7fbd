#include "masterdata/partkiv_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <filesystem>

#include "shell/controlsource.h"
#include "shell/helpers.h"
#include "shell/kodkiv_view.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"
#include "shell/uzenet.h"

namespace vexo::masterdata {

namespace {

constexpr Qt::WindowFlags kAblak = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

}  // namespace

// The rows of the picker: name, tax number, postcode, town, address.
class partkiv::Sorok : public QAbstractTableModel {
public:
    Sorok(Partkiv& k, QObject* parent) : QAbstractTableModel(parent), k_(k) {}
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : k_.sorok(); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 5; }
    QVariant data(const QModelIndex& i, int role) const override {
        if (!i.isValid() || role != Qt::DisplayRole) return {};
        const PartnerSor& s = k_.sor(i.row());
        const std::string* cells[] = {&s.nev, &s.adosz, &s.irsz, &s.varos, &s.cim};
        return QString::fromStdString(*cells[i.column()]);
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= 5) return {};
        static const char* const fejek[] = {"Név", "Adószám", "Irányítószám", "Város", "Cím"};
        return QString::fromUtf8(fejek[section]);
    }
    void ujra() {
        beginResetModel();
        endResetModel();
    }

private:
    Partkiv& k_;
};

partkiv::partkiv(Partkiv& model, std::string_view start, QWidget* parent) : QDialog(parent, kAblak), model_(model) {
    setModal(true);
    shell::Globals& g = shell::globals();
    auto* all = new QVBoxLayout(this);
    all->addWidget(shell::heading_label(QStringLiteral("Partner kiválasztása"), this));

    auto* top = new QHBoxLayout;
    mod_ = new QLabel(this);
    mod_->setObjectName("mod");
    mod_->setCursor(Qt::PointingHandCursor);
    mod_->installEventFilter(this);
    kereso_ = new shell::KodkivKereso(
        [this](const QString& t) -> Result<std::optional<int>> {
            if (!model_.szoveg(shell::ss(t))) return std::optional<int>();
            ujra();
            return std::optional<int>(std::max(0, model_.aktualis()));
        },
        [this](int) { mutat(); }, this);
    kereso_->setObjectName("kereso");
    mod_->setBuddy(kereso_);
    top->addWidget(mod_);
    top->addWidget(kereso_, 1);
    all->addLayout(top);

    sorok_ = new Sorok(model_, this);
    lista_ = new QTableView(this);
    lista_->setObjectName("lista");
    lista_->setModel(sorok_);
    lista_->setShowGrid(false);
    lista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista_->setSelectionMode(QAbstractItemView::SingleSelection);
    lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista_->verticalHeader()->hide();
    lista_->verticalHeader()->setDefaultSectionSize(lista_->fontMetrics().height() + 4);
    lista_->horizontalHeader()->setStretchLastSection(true);
    lista_->setColumnWidth(0, 260);
    lista_->setColumnWidth(1, 110);
    lista_->setColumnWidth(2, 50);
    lista_->setColumnWidth(3, 130);
    lista_->setTabKeyNavigation(false);
    all->addWidget(lista_, 1);
    connect(lista_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (lep_ || !i.isValid()) return;
        model_.lep(i.row());
        mutat();
    });
    connect(lista_, &QTableView::doubleClicked, this, [this] { valaszt(model_.valaszt()); });

    auto* checks = new QHBoxLayout;
    ostermelo_ = new QCheckBox(QStringLiteral("Csak &őstermelők"), this);
    kozossegi_ = new QCheckBox(QStringLiteral("Csak közösségi &partnerek"), this);
    reszletek_mutat_ = new QCheckBox(QStringLiteral("&Részletek mutatása"), this);
    for (auto* c : {ostermelo_, kozossegi_, reszletek_mutat_}) checks->addWidget(c);
    checks->addStretch();
    all->addLayout(checks);
    reszletek_ = new QPlainTextEdit(this);
    reszletek_->setObjectName("reszletek");
    reszletek_->setReadOnly(true);
    reszletek_->setFocusPolicy(Qt::NoFocus);
    reszletek_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    reszletek_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    reszletek_->setTabStopDistance(reszletek_->fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 6);
    reszletek_->setFixedHeight(reszletek_->fontMetrics().lineSpacing() * 6);
    all->addWidget(reszletek_);

    auto restrict = [this](bool producers, bool on) {
        auto st = producers ? model_.set_csak_ostermelok(on) : model_.set_csak_kozossegiek(on);
        if (!st.ok()) shell::control_prompter().message(shell::Ikon::Hiba, "HIBA!", st.error().message);
        QSignalBlocker a(ostermelo_), b(kozossegi_);
        ostermelo_->setChecked(model_.csak_ostermelok());
        kozossegi_->setChecked(model_.csak_kozossegiek());
        ujra();
        kereso_->setFocus();
    };
    connect(ostermelo_, &QCheckBox::toggled, this, [restrict](bool on) { restrict(true, on); });
    connect(kozossegi_, &QCheckBox::toggled, this, [restrict](bool on) { restrict(false, on); });
    connect(reszletek_mutat_, &QCheckBox::toggled, this, [this, &g](bool on) {
        g.partreszlmutat = on;
        reszletek_->setVisible(on);
        kereso_->setFocus();
    });

    auto* buttons = new QHBoxLayout;
    kivalaszt_ = shell::gomb(this, "&Kiválaszt", "kivalaszt");
    kivalaszt_->setDefault(true);
    uj_ = shell::gomb(this, "Ú&j partner", "uj");
    buttons->addWidget(kivalaszt_);
    buttons->addWidget(uj_);
    if (g.engbelvo) {
        ellenorzessel_ = shell::gomb(this, "Kiválaszt &ellenőrzéssel", "ellenorzessel");
        buttons->addWidget(ellenorzessel_);
        connect(ellenorzessel_, &QPushButton::clicked, this, [this] { valaszt(model_.ellenorzessel()); });
    }
    adoszam_ = shell::gomb(this, "&Adószám megadása", "adoszam");
    buttons->addWidget(adoszam_);
    buttons->addStretch();
    megsem_ = new QPushButton(this);
    megsem_->setObjectName("megsem");
    megsem_->setAutoDefault(false);
    megsem_->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    megsem_->setToolTip(QStringLiteral("Mégsem"));
    buttons->addWidget(megsem_);
    all->addLayout(buttons);
    connect(kivalaszt_, &QPushButton::clicked, this, [this] { valaszt(model_.valaszt()); });
    connect(megsem_, &QPushButton::clicked, this, [this] { valaszt(model_.megsem()); });
    connect(uj_, &QPushButton::clicked, this, [this] {
        if (auto st = model_.uj_partner(); !st.ok())
            shell::control_prompter().message(shell::Ikon::Hiba, "HIBA!", st.error().message);
        ujra();
        kereso_->setFocus();
    });
    connect(adoszam_, &QPushButton::clicked, this, [this] {
        model_.adoszam_megadasa();
        ujra();
        kereso_->setFocus();
    });
    model_.adoszam_ablak = [this](table::Cursor& c) { partadoszmegad::run(c, this); };
    model_.uzenet_be = [](std::string_view text, std::string_view topic) { shell::uzenetbe(text, topic); };
    model_.uzenet_ki = [] { shell::uzenetki(); };

    resize(760, 520);
    mod_->setText(QString::fromStdString(model_.mod_felirat()).replace(QStringLiteral("s"), QStringLiteral("&s")));
    {
        QSignalBlocker quiet(reszletek_mutat_);
        reszletek_mutat_->setChecked(g.partreszlmutat);
    }
    reszletek_->setVisible(g.partreszlmutat);
    const QString kezdo = QString::fromUtf8(start.data(), qsizetype(start.size())).trimmed();
    ujra();
    if (!kezdo.isEmpty()) {
        kereso_->setText(kezdo);  // searches or narrows; what matches nothing is taken back
        kereso_->selectAll();
    }
    kereso_->setFocus();
}

void partkiv::ujra() {
    sorok_->ujra();
    mutat();
}

void partkiv::mutat() {
    lep_ = true;
    if (model_.aktualis() >= 0) {
        QModelIndex i = sorok_->index(model_.aktualis(), 0);
        lista_->setCurrentIndex(i);
        lista_->scrollTo(i);
    } else {
        lista_->clearSelection();
    }
    lep_ = false;
    reszletek_->setPlainText(QString::fromStdString(model_.reszletek()).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    if (ellenorzessel_) ellenorzessel_->setEnabled(model_.ellenorzessel_aktiv());
    adoszam_->setEnabled(model_.adoszam_megadas_aktiv());
}

void partkiv::mod_valtas() {
    model_.mod_valtas();
    mod_->setText(QString::fromStdString(model_.mod_felirat()).replace(QStringLiteral("s"), QStringLiteral("&s")));
    kereso_->setText(QString());
    (void)model_.szoveg("");  // an empty box that was empty already runs no search of its own
    ujra();
    kereso_->setFocus();
}

void partkiv::valaszt(int64_t code) {
    eredmeny_ = code;
    accept();
}

void partkiv::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        valaszt(model_.megsem());
        return;
    }
    QDialog::keyPressEvent(e);
}

bool partkiv::eventFilter(QObject* watched, QEvent* e) {
    if (watched == mod_ && e->type() == QEvent::MouseButtonRelease) {
        mod_valtas();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

int64_t partkiv::run(std::string_view start, QWidget* parent) {
    shell::Globals& g = shell::globals();
    auto model = Partkiv::open({g, shell::control_prompter(), std::filesystem::current_path(), nullptr});
    if (!model) {
        shell::control_prompter().message(shell::Ikon::Hiba, "HIBA!", model.error().message);
        return 0;
    }
    partkiv form(**model, start, parent ? parent : QApplication::activeWindow());
    form.exec();
    return form.eredmeny();
}

// ---- partadoszmegad ----

partadoszmegad::partadoszmegad(table::Cursor& partner, QWidget* parent) : QDialog(parent, kAblak), partner_(partner) {
    setWindowTitle(QStringLiteral("Adószám megadása"));
    setModal(true);
    auto* all = new QVBoxLayout(this);
    auto* name = new QLabel(QString::fromStdString(shell::text::trim(
                                partner.get("partnev").value_or(Value(std::string())).is_text()
                                    ? partner.get("partnev")->text()
                                    : std::string())),
                            this);
    all->addWidget(name);
    auto* row = new QHBoxLayout;
    box_ = new shell::sajtextbox(this);
    box_->setObjectName("adoszam");
    box_->setPicture("99999999-9-99");
    auto* label = new QLabel(QStringLiteral("&Adószám:"), this);
    label->setBuddy(box_);
    row->addWidget(label);
    row->addWidget(box_, 1);
    all->addLayout(row);
    auto* buttons = new QHBoxLayout;
    mentes_ = shell::gomb(this, "&Mentés", "mentes");
    mentes_->setDefault(true);
    auto* megsem = shell::gomb(this, "Még&sem", "megsem");
    buttons->addStretch();
    buttons->addWidget(mentes_);
    buttons->addWidget(megsem);
    all->addLayout(buttons);
    connect(megsem, &QPushButton::clicked, this, &QDialog::reject);
    connect(mentes_, &QPushButton::clicked, this, [this] {
        if (!box_->commit()) return;
        Value v = box_->value();
        Status st = partner_adoszam(partner_, v.is_text() ? v.text() : std::string());
        if (!st.ok()) {
            shell::control_prompter().message(shell::Ikon::Figyelmeztetes, "Figyelem!", st.error().message);
            box_->setFocus();
            return;
        }
        accept();
    });
    box_->setFocus();
}

void partadoszmegad::run(table::Cursor& partner, QWidget* parent) {
    partadoszmegad d(partner, parent);
    d.exec();
}

}  // namespace vexo::masterdata
