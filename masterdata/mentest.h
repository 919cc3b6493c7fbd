#pragma once
// `mentest` "Törzsadatok mentése" and `mentestv` "Törzsadatok visszatöltése": the master data
// of the data folder saved to a place and brought back as whole files, in four groups: the
// collection plans (`kigyterv`, the template `kigyetal`, each plan's `kigy` + four digits), the
// collectors (`gyujtok`), the ledger column codes (`rovatok`) and the clients (`vallalk`).
//
// A group is only its expected files: those names with .dbf or .fpt (a table with its memo);
// an older backup's .cdx belongs to the group too but is not copied, since every copied table
// gets the tags its dictionary flags. The backup's place may not be the data folder itself. The
// backup writes its copies under work names at the place and puts them in place together
// (platform/swap): a failure or a kill leaves the previous backup there whole. The
// restore asks group by group and puts every group answered yes in place together at the end
// (platform/swap); a restored client table's clear online-invoice secrets go into the secrets
// store at once. A restored client whose identifier is not one (letters A-Z and digits, 1-4
// characters: shell/ugyfval.h) is left out of the restored table and named to the user.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "masterdata/bovito.h"
#include "masterdata/mentes.h"
#include "platform/secrets/keys.h"
#include "platform/swap/swap.h"

namespace vexo::masterdata {

// The group a file name belongs to (0 collection plans, 1 collectors, 2 ledger column codes,
// 3 clients), -1 for none.
int torzs_csoport(std::string_view file_name);

// Whether the place is the data folder itself.
bool azonos_mappa(const std::filesystem::path& a, const std::filesystem::path& b);

class Mentest {
public:
    Mentest(Karbantartas k, shell::Adathordozo& hordozo) : k_(std::move(k)), m_(hordozo) {}
    // "Mentés": true when done (the form then closes).
    bool mentes(const std::filesystem::path& hely);
    int64_t szukseges = 0, rendelkezesre = 0;
    std::function<void()> meretek;  // shows the two figures as soon as they are known
    // The two figures for the place, before any save (the window shows them as it opens and as
    // the place changes).
    void becsles(const std::filesystem::path& hely);

private:
    // The files of the four groups that a save copies; an error when the data folder cannot be read.
    Result<std::vector<std::filesystem::path>> mentett_fajlok() const;

    Karbantartas k_;
    shell::Adathordozo& m_;
};

class Mentestv {
public:
    explicit Mentestv(Karbantartas k, secrets::KeyHolder& keys = secrets::user_keys()) : k_(std::move(k)), keys_(keys) {}
    // "Visszatöltés": true when the restore ran to its end (the form then closes).
    bool visszatoltes(const std::filesystem::path& hely);

private:
    Status futas(const std::filesystem::path& hely, bool& vege, bool& ugyfelek);
    Status futas(swap::FileSwap& s, const std::filesystem::path& hely, bool& vege, bool& ugyfelek);
    Status hibas_ugyfelek_ki(const std::string& staged);

    Karbantartas k_;
    secrets::KeyHolder& keys_;
    std::vector<std::string> kihagyott_;  // the client rows left out, as they are named to the user
};

}  // namespace vexo::masterdata
