#pragma once
// What the windows of the fund returns, the payment list and the NYENYI supplies share: the month
// row, the code picker by name of the books' year, and the registration of one form per name, each
// opening the window on its own value (the year's rules, the supply's kind).

#include <QApplication>
#include <QPointer>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "payroll/registers/codes_view.h"
#include "pension/kornyezet.h"
#include "platform/core/value.h"
#include "shell/formregistry.h"
#include "shell/globals.h"

class QComboBox;
class QLabel;
class QWidget;

namespace vexo::pension {

// The month list ("honap", January first, "Hónap kiválasztása" as its tip where `tipp`) and its
// "&Hónap:" label: a month chosen from it goes to `valasztva` (1 to 12), and the list keeps the focus.
struct HonapSor {
    QComboBox* lista;
    QLabel* cimke;
};
HonapSor honap_sor(QWidget* ablak, bool tipp, std::function<void(int)> valasztva);

// The program's printer of a form's layouts, over the window `ablak` points to when it prints.
Nyomtato lista_nyomtato(QWidget* const& ablak);

// The notice a model gives that does not wait: shown on the window's label once `cimkere` names it,
// nowhere before and after the label stands.
class Jelzes {
public:
    Jelzes();
    std::function<void(const std::string&)> fogado() const;
    void cimkere(QLabel* cimke);

private:
    std::shared_ptr<QPointer<QLabel>> cimke_;
};

// Opens the picker of that name and gives its code, four blanks when it is closed without one.
inline std::function<std::string(const std::string&)> kod_valaszto(const shell::Globals& g) {
    return [&g](const std::string& nev) {
        Value r = payroll::valaszt(nev, g.ev);
        return r.is_text() ? r.text() : std::string("    ");
    };
}

template <class T, class Run>
void nevenkent_regisztral(shell::FormRegistry& registry, std::initializer_list<std::pair<const char*, T>> nevek,
                          Run run) {
    for (const auto& [nev, ertek] : nevek)
        registry.add(nev, [ertek = ertek, run](const std::vector<Value>&) {
            run(ertek, QApplication::activeWindow());
            return Value();
        });
}

}  // namespace vexo::pension
