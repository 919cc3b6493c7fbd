#pragma once
// The month list of the monthly declaration of a year (`beraszol1208`, `beraszol1308`,
// `beraszol1408`; "1408 - Havi adatszolgáltatás"), by the year's descriptor: the employees and the
// declarations of a chosen month; opening, deleting one; the employer's sheet ("1408A") and the
// batch of the month for the form program.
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
#include "taxforms/bev08.h"
#include "taxforms/bev08export.h"

namespace vexo::taxforms {

// What a list of the payroll returns sets up in its workspace for the forms it opens: `vallalk`
// positioned on the workspace's client (when the workspace has the table; a client it lacks is
// the client reader's error, naming it), the totals `thber` and `thszja` at zero, and `utber`,
// `hanyadikalk` and `tvalltag` declared without a value.
Status lista_munkaertekek(shell::Workspace& ws);

struct Dolgozo08 {
    int sorsz = 0;
    std::string nev, alkmin, jogvssz;
    Date kilepdat;
    uint32_t recno = 0;
};
struct Sor08Lista {
    int fsorszam = 0;
    std::string nev, adoazon;
};

class Lista08 {
public:
    // Opens the tables of the company-year folder `ktar` and of the data folder; the year's
    // declaration tables created when missing and kept up. Tables held by another user: a Locked
    // error naming the holder (foglalt08).
    static Result<std::unique_ptr<Lista08>> nyit(const Ev08& ev, const std::filesystem::path& adatmappa,
                                                   const std::filesystem::path& ktar, const shell::Globals& g,
                                                   shell::Prompter& prompter);

    // The chosen month (1 to 12) and the leavers' filter; both rebuild the lists.
    Status set_honap(int ho);
    int honap() const { return ho_; }
    void set_kilepettek_elrejtese(bool be);
    bool kilepettek_elrejtese() const { return rejt_; }

    // The employees shown, in name order, and the month's declarations in table order.
    const std::vector<Dolgozo08>& dolgozok() const { return lista_; }
    std::vector<Sor08Lista> bevallasok() const;
    bool van_bevallas(int sorsz) const { return t_->keres(0, sorsz, ho_).has_value(); }
    // "Adatok rögzítése" or "Adatok módosítása".
    std::string rogzito_felirat(int sorsz) const;

    // The record button up to the opening: the payroll at the employee's month (past the end
    // when none), the question when neither payroll nor simplified employment has the month.
    // False: nothing to open.
    bool elokeszit(const Dolgozo08& d);
    // "Törlés" after its question.
    Status torol(const Dolgozo08& d);

    // "1408A Exportálása ABEV-be".
    Status lap_a(shell::FileDialog& dialog, const shell::AbevBeallitas& abev);
    // "1408 Csoportos exportálása az ABEV-be", the folder chosen by the window.
    Status csoportos(const std::filesystem::path& mappa, const shell::AbevBeallitas& abev);

    // The values the employer's sheet takes for the chosen month.
    Result<Honap08A> honap_a() const;
    // The client in force as the employer's sheet carries it; a client the table lacks or a
    // street-type table that cannot be read is an error naming it.
    Result<Ceg08A> ceg() const;

    shell::Workspace& ws() { return ws_; }
    const std::filesystem::path& adatmappa() const { return adatmappa_; }
    Tablak08& tablak() { return *t_; }
    const Ev08& ev() const { return ev_; }

private:
    Lista08(const Ev08& ev, const shell::Globals& g, shell::Prompter& p) : ev_(ev), g_(g), prompter_(p), ws_(g) {}
    Status lista();
    std::string aktazon() const;

    const Ev08& ev_;
    const shell::Globals& g_;
    shell::Prompter& prompter_;
    shell::Workspace ws_;
    std::unique_ptr<Tablak08> t_;
    std::filesystem::path adatmappa_, ktar_;
    int evszam_ = 2014, ho_ = 1;
    bool rejt_ = true;
    std::vector<Dolgozo08> osszes_, lista_;
};

}  // namespace vexo::taxforms
