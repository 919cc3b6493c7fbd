#pragma once
// The month list of the monthly declaration of 2014 (`beraszol1408`, "1408 - Havi
// adatszolgáltatás"): the employees and the declarations of a chosen month; opening, deleting
// one; the employer's sheet 1408A and the batch of the month for the form program.
//
// The list opens its own tables (the employees, the payroll, the tables the declaration's rules
// read) and holds the three declaration tables exclusively while it is open; the declarations it
// opens work in its tables. Everything but the window lives here, headless.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/result.h"
#include "shell/abevexport.h"
#include "shell/filedialog.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "shell/workspace.h"
#include "taxforms/bev1408.h"
#include "taxforms/bev1408export.h"

namespace vexo::taxforms {

struct Dolgozo1408 {
    int sorsz = 0;
    std::string nev, alkmin, jogvssz;
    Date kilepdat;
    uint32_t recno = 0;
};
struct Sor1408Lista {
    int fsorszam = 0;
    std::string nev, adoazon;
};

class Lista1408 {
public:
    // Opens the tables of the company-year folder `ktar` and of the data folder; the declaration
    // tables created when missing. Tables held by another user: a Locked error naming the holder
    // (foglalt1408).
    static Result<std::unique_ptr<Lista1408>> nyit(const std::filesystem::path& adatmappa,
                                                   const std::filesystem::path& ktar, const shell::Globals& g,
                                                   shell::Prompter& prompter);

    // The chosen month (1 to 12) and the leavers' filter; both rebuild the lists.
    Status set_honap(int ho);
    int honap() const { return ho_; }
    void set_kilepettek_elrejtese(bool be);
    bool kilepettek_elrejtese() const { return rejt_; }

    // The employees shown, in name order, and the month's declarations in table order.
    const std::vector<Dolgozo1408>& dolgozok() const { return lista_; }
    std::vector<Sor1408Lista> bevallasok() const;
    bool van_bevallas(int sorsz) const { return t_->keres(0, sorsz, ho_).has_value(); }
    // "Adatok rögzítése" or "Adatok módosítása".
    std::string rogzito_felirat(int sorsz) const;

    // The record button up to the opening: the payroll at the employee's month (past the end
    // when none), the question when neither payroll nor simplified employment has the month.
    // False: nothing to open.
    bool elokeszit(const Dolgozo1408& d);
    // "Törlés" after its question.
    Status torol(const Dolgozo1408& d);

    // "1408A Exportálása ABEV-be".
    Status lap_a(shell::FileDialog& dialog, const shell::AbevBeallitas& abev);
    // "1408 Csoportos exportálása az ABEV-be", the folder chosen by the window.
    Status csoportos(const std::filesystem::path& mappa, const shell::AbevBeallitas& abev);

    // The values the employer's sheet takes for the chosen month.
    Result<Honap1408A> honap_a() const;
    Ceg1408A ceg() const;

    shell::Workspace& ws() { return ws_; }
    const std::filesystem::path& adatmappa() const { return adatmappa_; }
    Tablak1408& tablak() { return *t_; }

private:
    Lista1408(const shell::Globals& g, shell::Prompter& p) : g_(g), prompter_(p), ws_(g) {}
    Status lista();
    std::string aktazon() const;

    const shell::Globals& g_;
    shell::Prompter& prompter_;
    shell::Workspace ws_;
    std::unique_ptr<Tablak1408> t_;
    std::filesystem::path adatmappa_, ktar_;
    int ev_ = 2014, ho_ = 1;
    bool rejt_ = true;
    std::vector<Dolgozo1408> osszes_, lista_;
};

}  // namespace vexo::taxforms
