#include "taxforms/register.h"

#include "taxforms/adatkisero.h"
#include "taxforms/ber0405urlap.h"
#include "taxforms/beraszol0405_view.h"
#include "taxforms/beraszol08_view.h"
#include "taxforms/k81_view.h"
#include "taxforms/t1031_view.h"
#include "taxforms/beraszolost.h"
#include "taxforms/bev08_view.h"
#include "taxforms/hatosagi.h"
#include "taxforms/igazolas_view.h"
#include "taxforms/m30_view.h"
#include "taxforms/mdfurlapok.h"
#include "taxforms/urlapok.h"

namespace vexo::taxforms {

void register_taxforms_forms(shell::FormRegistry& registry) {
    for (const std::string& nev : urlap_nevek())
        registry.add_in_workspace(nev, [nev](shell::Workspace* caller, const std::vector<Value>&) {
            return igazolas_futtat(*urlap(nev), caller);
        });
    register_08_forms(registry);
    register_08_listak(registry);
    register_ost_forms(registry);
    register_m30(registry);
    // The yearly data-supply lists of 2004 and 2005.
    register_0405_listak(registry);
    register_0405_urlapok(registry);
    register_kisero(registry);
    register_k81(registry);
    register_t1031(registry);
    mdf_bejegyez_bevstr();
    register_taxforms_exportok();
}

}  // namespace vexo::taxforms
