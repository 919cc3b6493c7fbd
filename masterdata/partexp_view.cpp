#include "masterdata/partexp_view.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "shell/gridmodel.h"
#include "shell/sajcontrol.h"

namespace vexo::masterdata {

namespace {

constexpr Qt::WindowFlags kNoControlBox = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

const char* const kRacsMezok[] = {"eva", "partnev", "partirsz", "partvaros", "partcim", "partbank"};

QPushButton* gomb(const char* caption, QWidget* parent) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

partexpval::partexpval(QWidget* parent) : QDialog(parent, kNoControlBox) {
    setWindowTitle(QStringLiteral("Exportálás formátuma"));
    setModal(true);
    auto* all = new QVBoxLayout(this);
    excel_ = new QRadioButton(QStringLiteral("&Exportálás excelbe"), this);
    csv_ = new QRadioButton(QStringLiteral("E&xportálás CSV fájlba (RoadRecord)"), this);
    excel_->setChecked(true);
    all->addWidget(excel_);
    all->addWidget(csv_);
    auto* row = new QHBoxLayout;
    tovabb_ = gomb("&Tovább", this);
    megsem_ = gomb("M&égsem", this);
    tovabb_->setDefault(true);
    row->addStretch();
    row->addWidget(tovabb_);
    row->addWidget(megsem_);
    all->addLayout(row);
    connect(tovabb_, &QPushButton::clicked, this, [this] {
        mod_ = csv_->isChecked() ? 2 : 1;
        accept();
    });
    connect(megsem_, &QPushButton::clicked, this, [this] {
        mod_ = 0;
        reject();
    });
}

int partexpval::run(QWidget* parent) {
    partexpval d(parent);
    d.exec();
    return d.mod();
}

partexpkij::partexpkij(table::Cursor& partnerexp, QWidget* parent) : QDialog(parent, kNoControlBox), tabla_(partnerexp) {
    setWindowTitle(QStringLiteral("Partnerek"));
    setModal(true);
    std::vector<shell::GridColumn> cols = {{"Nyomtat", "", true, true, true, 60}, {"Név", "", true, true, false, 220},
                                           {"Ir.szám", "", true, true, false, 60},  {"Város", "", true, true, false, 130},
                                           {"Cím", "", true, true, false, 160},    {"Házszám", "", true, true, false, 70}};
    model_ = new shell::GridModel(
        cols, [this] { return int(tabla_.record_count()); },
        [this](int r, int c) -> Value {
            auto v = tabla_.table().value(uint32_t(r + 1), kRacsMezok[c]);
            return v ? *v : Value();
        },
        [this](int r, int c, const Value& v) -> Status {
            VEXO_TRY(tabla_.go_to(uint32_t(r + 1)));
            return tabla_.set(kRacsMezok[c], v);
        },
        this);
    racs_ = new QTableView(this);
    racs_->setObjectName("racs");
    racs_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    racs_->verticalHeader()->hide();
    shell::GridDelegate::install(racs_, *model_);
    mind_ = gomb("&Mindet kijelöli", this);
    semmi_ = gomb("M&indet törli", this);
    tovabb_ = gomb("&Tovább", this);
    tovabb_->setDefault(true);
    auto* all = new QVBoxLayout(this);
    all->addWidget(racs_, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(mind_);
    row->addWidget(semmi_);
    row->addStretch();
    row->addWidget(tovabb_);
    all->addLayout(row);
    resize(760, 480);
    connect(mind_, &QPushButton::clicked, this, [this] { mindet(true); });
    connect(semmi_, &QPushButton::clicked, this, [this] { mindet(false); });
    connect(tovabb_, &QPushButton::clicked, this, [this] {
        if (!shell::commit_focused(this)) return;
        accept();
    });
    if (model_->rowCount() > 0) racs_->setCurrentIndex(model_->index(0, 0));
    racs_->setFocus();
}

void partexpkij::mindet(bool on) {
    for (int r = 0; r < model_->rowCount(); ++r) (void)model_->write(r, 0, Value(on));
    model_->reload();
    if (model_->rowCount() > 0) racs_->setCurrentIndex(model_->index(0, 0));
    racs_->setFocus();
}

void partexpkij::keyPressEvent(QKeyEvent* e) {
    // Esc is "Tovább" too: the export goes on with the rows as they are.
    if (e->key() == Qt::Key_Escape) {
        tovabb_->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void partexpkij::run(table::Cursor& partnerexp, QWidget* parent) {
    partexpkij d(partnerexp, parent);
    d.exec();
}

PartnerExportAblakok partner_export_ablakok(QWidget* parent) {
    return {[parent] { return partexpval::run(parent); },
            [parent](table::Cursor& c) { partexpkij::run(c, parent); }};
}

}  // namespace vexo::masterdata
