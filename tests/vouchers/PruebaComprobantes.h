#pragma once
// What the voucher tests that write share: the data module connected to a
// company as user 1 with the vouchers in use, and a fixture that gives every
// test a fresh copy of the demo month.
#include "support/ScriptedSeam.h"

#include <gtest/gtest.h>

#include <QString>

#include <utility>

namespace trv::test {

// Connects the data module to `schema` (entity 1, branch 1) as user 1, with
// the vouchers in use; `vaciarUsuario` empties the active user first.
void AbrirComprobantes(const QString& schema, bool vaciarUsuario);

// A fresh copy of the demo month for every test (these tests write), named
// after `etiqueta`; at the end no table may stay locked.
class PruebaComprobantes : public ::testing::Test {
protected:
    explicit PruebaComprobantes(QString etiqueta, bool vaciarUsuario = false)
        : m_etiqueta(std::move(etiqueta)), m_vaciarUsuario(vaciarUsuario)
    {}
    void SetUp() override;
    void TearDown() override;

    QString schema;
    ScriptedSeam seam;

private:
    QString m_etiqueta;
    bool m_vaciarUsuario;
};

} // namespace trv::test
