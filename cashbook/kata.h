#pragma once
// The import files of the per-partner summary's two exports for the tax authority's form
// program (ÁNYK), in the code page and line layout of every import file (shell/impfajl.h:
// Windows-1250, CR LF, control characters dropped from values):
//   - the K102 data supply of 2020 and 2021: the main sheet yy "K102A" about the client and one
//     sheet yy "K102M" per KATA partner paid more than 1,000,000 forints net in the period, each
//     in a file of its own in a chosen folder, tied together by a multi-import list file;
//   - the KATA return of 2020 and 2021, yy "KATA": the client's lines and sheet 02 with the first
//     ten partners (in name order) from whom more than 1,000,000 forints of net revenue came and
//     whose tax number holds a digit.
// yy is the last two characters of the bookkeeping year. The builders are pure; k102_export and
// kata_export ask, write and hand over.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cashbook/partnerossz.h"
#include "shell/abevexport.h"
#include "shell/filedialog.h"
#include "shell/impfajl.h"
#include "shell/nyexport.h"
#include "shell/prompter.h"

namespace vexo::cashbook {

// The client's data the files carry, from its `vallalk` record; `ktjelleg` is the name of the
// seat's street type (empty when the street-type table has no such code or is missing).
struct KataUgyfel {
    std::string azonosito, nev, adoszam, adoazon, irsz, varos, cim_ktnev, ktjelleg, cim_hsz, cim_ep, cim_lh, cim_em, cim_ajto,
        telefon, kapcsolat;
};
// The client `azonosito` from vallalk.dbf of the data folder, its street type from ktjelleg.dbf.
Result<KataUgyfel> kata_ugyfel(const std::filesystem::path& data_folder, std::string_view azonosito);
// The same of the client's "NY" data already read (`shell::ugyfel_adatok`).
KataUgyfel kata_ugyfel_of(const shell::NyAdatok& a, const std::string& azonosito);

// A partner's register record: postcode, city and street address line; empty when the code is
// not in the register.
struct PartnerCim {
    std::string irsz, varos, cim;
};
// The register's addresses by partner code (the first record of a code).
Result<std::map<int64_t, PartnerCim>> partner_cimek(const std::string& hovap);

// The street-type list of the address split: the forms' extra words, then the street-type
// table's names (the extras alone when the table cannot be read).
std::string kata_utcalista(const std::filesystem::path& data_folder);

// The partners of the K102 export, in the order given (name order): those whose net expense
// exceeds the limit.
std::vector<PartnerSor> k102_partnerek(const std::vector<PartnerSor>& sorok);

shell::ImpFajl k102a(const KataUgyfel& u, std::string_view yy);
shell::ImpFajl k102m(const KataUgyfel& u, const PartnerSor& p, const PartnerCim& cim, std::string_view utcalista,
                     std::string_view yy);
// The KATA return: the revenue total is every partner row's net revenue, the months those of
// the period's two dates (the days play no part), `ma` the date of the return.
shell::ImpFajl kata_imp(const KataUgyfel& u, const std::vector<PartnerSor>& sorok, const std::map<int64_t, PartnerCim>& cimek,
                        const Date& tol, const Date& ig, const Date& ma, std::string_view utcalista, std::string_view yy);

// File names: the K102 list file, the main file and a partner's file (its name as a file name
// can hold it, so that it always lies in the chosen folder).
std::string k102_lista_nev(std::string_view azonosito, std::string_view yy);
std::string k102a_nev(std::string_view azonosito, std::string_view yy);
std::string k102m_nev(std::string_view azonosito, std::string_view yy, std::string_view partnev);

// What the exports need besides the summary.
struct KataKornyezet {
    std::filesystem::path data_folder;  // vallalk.dbf, ktjelleg.dbf, conf.dbf
    std::string hovap;                  // the partner register
    std::string azonosito;              // the client in force
    std::string kev;                    // the bookkeeping year
    shell::AbevBeallitas abev;          // the form program's start script
    Date ma;                            // today
    shell::Prompter* prompter = nullptr;
    // The folder of the K102 files (nothing: cancelled).
    std::function<std::optional<std::string>()> mappa;
    shell::FileDialog* fajl = nullptr;  // the KATA file
};

// The K102 export: the list file names the main file first, then the partner files in name
// order, and is written last; a partner name a file already took gets "_" and its partner code.
// A file that cannot be written stops the export with a message naming it. Cancelled for a
// cancelled folder choice (nothing written, nothing shown).
Status k102_export(const std::vector<PartnerSor>& sorok, const KataKornyezet& k);
// The KATA export over the period of the last preparation.
Status kata_export(const std::vector<PartnerSor>& sorok, const Date& tol, const Date& ig, const KataKornyezet& k);

}  // namespace vexo::cashbook
