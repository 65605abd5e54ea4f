#pragma once
// What the current-account and cash tests share: a fresh copy of the demo
// company for every test, connected as user 1 with the vouchers in use and
// an INI file of its own, and vouchers saved through the voucher store.
#include "core/text/Fechas.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "vouchers/TComprobantes.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>

namespace trv::test {

class PruebaCuentasCaja : public ::testing::Test {
protected:
    // `semillas`: seed files loaded when the schema is made (the triggers of
    // forced failures go in this way, before any session is open on it).
    explicit PruebaCuentasCaja(QString etiqueta, QStringList semillas = {})
        : m_etiqueta(std::move(etiqueta)), m_semillas(std::move(semillas))
    {}
    void SetUp() override;
    void TearDown() override;

    // Sets a switch of the INI file's system section.
    static void Ini(const QString& clave, const QString& valor);
    // First column of the first row, read on the module's connection.
    static QVariant Valor(const QString& sql);
    // Runs a statement on the module's connection.
    static void Exec(const QString& sql);

    // The program folder of the test (INI file, debug files).
    QString Programa() const { return m_programa.folder(); }

    QString schema;
    ScriptedSeam seam;

private:
    TempProgramFolder m_programa;
    QString m_etiqueta;
    QStringList m_semillas;
};

// A voucher of the demo company (company 1, branch 1, point of sale 3) of
// the given type and total, to the entity, in the currency at the rate;
// saved through the voucher store, with its new id.
TRComprobante ComprobanteGuardado(quint8 tipo, double total, qint32 idEmpresa, char divisa, double cotizacion,
                                  const QString& concepto, TDateTime fecha);

} // namespace trv::test
