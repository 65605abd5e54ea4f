// Without a connection the SICORE export stops with the one error: its rows
// are never reported as rows left out of the file.
#include "core/data/DataModule.h"
#include "taxexports/Sicore.h"

#include <gtest/gtest.h>

using namespace trv;

TEST(SicoreSinConexion, ReadingTheVouchersIsAnErrorNotAnEmptyAnswer)
{
    LiberarDataModule();
    EXPECT_THROW(LeerComprobantesSicore({101, 102}), SinConexionError);
    EXPECT_THROW(LeerTiposDocEmpresas({21}), SinConexionError);
    // Nothing to read asks nothing of the server.
    EXPECT_TRUE(LeerComprobantesSicore({}).isEmpty());
    EXPECT_TRUE(LeerTiposDocEmpresas({0}).isEmpty());
}
