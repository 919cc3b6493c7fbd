/*
 * Supplies the parts the pension windows share: a month list with its label, a list printer and a
 * notice line. Printer and notice may both be made before the window or label exists, since each
 * looks up its target when it runs.
 */
#include "pension/ablakreszek.h"

#include <QComboBox>
#include <QLabel>

#include "payroll/lists/listaablak.h"
#include "shell/listak.h"

namespace vexo::pension {

HonapSor honap_sor(QWidget* ablak, bool tipp, std::function<void(int)> valasztva) {
    QComboBox* lista = payroll::lists::honap_lista(ablak, tipp);
    lista->setObjectName("honap");
    QObject::connect(lista, &QComboBox::activated, ablak, [lista, valasztva = std::move(valasztva)](int i) {
        // List index 0 is January, so index 6 is passed on as month 7.
        valasztva(i + 1);
        lista->setFocus();
    });
    auto* cimke = new QLabel(QStringLiteral("&Hónap:"), ablak);
    cimke->setBuddy(lista);
    return {lista, cimke};
}

Nyomtato lista_nyomtato(QWidget* const& ablak) {
    // Captures the caller's pointer variable itself, so that variable must outlive the returned
    // printer.
    return [&ablak](const std::string& layout, table::Cursor& rows, const shell::ListVariables& v,
                    const shell::Aliases& a) { return shell::print_list(layout, rows, v, a, ablak); };
}

Jelzes::Jelzes() : cimke_(std::make_shared<QPointer<QLabel>>()) {}

std::function<void(const std::string&)> Jelzes::fogado() const {
    // The copied shared_ptr keeps the cell alive without the Jelzes; a deleted label reads as null
    // and the text is dropped.
    return [c = cimke_](const std::string& s) {
        if (*c) (*c)->setText(QString::fromUtf8(s.data(), qsizetype(s.size())));
    };
}

void Jelzes::cimkere(QLabel* cimke) { *cimke_ = cimke; }

}  // namespace vexo::pension
