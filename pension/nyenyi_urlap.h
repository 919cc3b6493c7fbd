#pragma once
// The forms `nyenyi04` (books of 2004-2008, the fixed-width text) and `nyenyi09` (books from 2009,
// the XML): the employees with a tick each, the client's tax number, and the export. The ticks are
// the form's own (a Kijeloles, as the employee multi-select keeps them): each opening ticks every
// employee anew (the XML form leaves out the simplified employees), and nothing is written into
// the employee table. The export reads the books once (the payroll records and the suspension
// periods in one pass each) and writes the file whole.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "payrollcore/employees/alknykij.h"
#include "pension/evszabaly.h"
#include "pension/konyvek.h"
#include "pension/nyenyi.h"
#include "platform/core/result.h"
#include "shell/globals.h"
#include "shell/prompter.h"

namespace vexo::shell {
class Adathordozo;
class FileDialog;
}  // namespace vexo::shell

namespace vexo::pension {

class NyenyiUrlap {
public:
    enum class Fajta { Szoveg04, Xml09 };
    // The forms by the names the menu opens them by ("nyenyi04", "nyenyi09").
    static constexpr std::pair<const char*, Fajta> kUrlapok[] = {{"nyenyi04", Fajta::Szoveg04}, {"nyenyi09", Fajta::Xml09}};
    struct Kornyezet {
        shell::Globals& g;
        shell::Prompter& p;
        std::filesystem::path mappa;
        // The wait notice with the employee's name.
        std::function<void(std::string_view)> varakozas;
    };
    static Result<std::unique_ptr<NyenyiUrlap>> nyit(Fajta f, Kornyezet k);

    Fajta fajta() const { return f_; }
    const std::vector<nyenyi::Dolgozo>& dolgozok() const { return d_; }
    bool jelolt(size_t i) const { return kij_.jelolt(d_[i].sorsz); }
    void jelol(size_t i, bool be) { kij_.jelol(d_[i].sorsz, be); }
    // "Mindet kijelöli" (the XML form: every employee but the simplified ones) and "Mindet törli".
    void mindet_kijelol();
    void mindet_torol();

    // The boxes "Adószám:" and "TB törzsszám:" of the text form; the client's tax number as stored
    // and its name (with " (egyéni váll.)" for a sole trader) of the XML form.
    std::string adoszam, tbtorzs;
    std::string adoszam_kijelzes() const { return ugyfel_.adoszam; }
    std::string munkaltato_kijelzes() const;

    // "Exportálás". The folder (or floppy) is asked through `fajlok` and `hordozo`; the full path
    // of the file written, nullopt when nothing was written (the user cancelled or was told why).
    std::optional<std::filesystem::path> exportal(shell::FileDialog& fajlok, shell::Adathordozo& hordozo,
                                                  const std::vector<std::filesystem::path>& helyek);

private:
    NyenyiUrlap(Fajta f, Kornyezet k) : f_(f), k_(std::move(k)) {}
    nyenyi::Jelzo jelzo() const;

    Fajta f_;
    Kornyezet k_;
    int ev_ = 0;
    std::string vallalk_adoszam_;  // as stored, the file's name is made of it
    nyenyi::Ugyfel ugyfel_;
    std::vector<nyenyi::Dolgozo> d_;
    payroll::Kijeloles kij_;
};

}  // namespace vexo::pension
