#include "payroll/month/nyjfhat_view.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

#include "payroll/month/nyjfhat_atadas.h"
#include "payrollcore/loader/tables.h"
#include "shell/dialogelemek.h"
#include "shell/globals.h"
#include "shell/picture.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"

namespace vexo::payroll {

using shell::qs;

namespace {

QString amount(const Decimal& d) { return qs(shell::Picture("999 999 999").show(Value(d))); }


}  // namespace

nyjfhat::nyjfhat(const CeilingInput& in, const Ceiling& c, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setModal(true);
    setObjectName(QStringLiteral("nyjfhat"));
    setWindowTitle(QStringLiteral("Nyugdíjjárulék felső határa"));
    auto* all = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    int row = 0;
    auto heading = [&](const char* text) {
        g->addWidget(shell::bold_label(QString::fromUtf8(text), this), row++, 0, 1, 3);
    };
    auto show = [&](const std::string& name, const QString& value, int column) {
        auto* e = new QLineEdit(value, this);
        e->setObjectName(qs(name));
        e->setEnabled(false);
        e->setAlignment(Qt::AlignRight);
        g->addWidget(e, row, column);
        boxes_[name] = e;
        return e;
    };
    auto line = [&](const char* caption, const std::string& name, const QString& value) {
        g->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
        show(name, value, 1);
        ++row;
    };
    heading("Kiindulási adatok:");
    g->addWidget(new QLabel(QStringLiteral("Figyelembe vett időszak:"), this), row, 0);
    show("tol", qs(in.from.to_string()), 1);
    show("ig", qs(in.to.to_string()), 2);
    ++row;
    line("Kieső napok száma:", "kieso", QString::number(in.absent_days));
    line("Figyelembe vehető napok száma:", "napok", QString::number(c.days));
    line("Nyugdíjjárulék fizetés felső határa:", "hatar", amount(c.ceiling));
    auto block = [&](const char* title, const std::string& key, const CeilingBlock& b) {
        heading(title);
        line("Maximális levonható nyugdíjjárulék:", key + "_max", amount(b.largest));
        line("Eddig levont nyugdíjjárulék:", key + "_eddig", amount(b.so_far));
        line("Ebben a hónapban levont nyugdíjjárulék:", key + "_ho", amount(b.month));
        line("Összes levont nyugdíjjárulék:", key + "_ossz", amount(b.total));
        auto* s = new QLabel(qs(ceiling_text(b.state)), this);
        s->setObjectName(qs(key + "_allapot"));
        g->addWidget(s, row++, 0, 1, 3);
        status_[key] = s;
        if (b.state == CeilingState::Over)
            for (const char* part : {"_max", "_ossz"})
                boxes_[key + part]->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    };
    block("Nyugdíjjárulék", "pension", c.pension);
    block("Magánnyugdíjpénztári tagdíj", "fund", c.fund);
    all->addLayout(g);
    tovabb_ = new QPushButton(QStringLiteral("&Tovább"), this);
    tovabb_->setDefault(true);
    connect(tovabb_, &QPushButton::clicked, this, &QDialog::accept);
    all->addWidget(tovabb_, 0, Qt::AlignRight);
}

QLineEdit* nyjfhat::box(const std::string& name) const {
    auto it = boxes_.find(name);
    return it == boxes_.end() ? nullptr : it->second;
}

QLabel* nyjfhat::status(const std::string& block) const {
    auto it = status_.find(block);
    return it == status_.end() ? nullptr : it->second;
}

void nyjfhat::run(const std::vector<Value>& args, QWidget* parent) {
    shell::Prompter& p = shell::control_prompter();
    const auto atadas = NyjfhatAtadas::ertekekbol(args);
    if (!shell::sikerult(atadas, p)) return;
    const CeilingInput& in = atadas->ceiling;
    // The settings record alone: the year's family-allowance table is nothing to the ceiling.
    const auto tables = year_tables(shell::globals().ev);
    auto s = tables ? load_settings_record(std::filesystem::current_path(), tables->berbeall)
                    : Result<YearSettings>(Error(ErrorKind::Invalid, "Hibás könyvelési év: " + shell::globals().kev));
    if (!shell::sikerult(s, p)) return;
    Settings settings;
    settings.nyjfhat = s->number("nyjfhat");
    settings.nyj1 = s->number("nyj1");
    settings.nyj2 = s->number("nyj2");
    nyjfhat d(in, pension_ceiling(in, settings), parent);
    d.exec();
}

}  // namespace vexo::payroll
