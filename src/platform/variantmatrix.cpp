/*
 * Stores a two-dimensional array with free bounds in one flat list, row after row. The constructor
 * sizes the list from the bounds, and both access operators go through offset, which checks the
 * indexes and finds the cell.
 */
#include "variantmatrix.h"

#include "error.h"

namespace Platform {

VariantMatrix::VariantMatrix(int lower1, int upper1, int lower2, int upper2)
    : m_lower1(lower1), m_upper1(upper1), m_lower2(lower2), m_upper2(upper2)
{
    // Widened before subtracting, so that extreme bounds cannot overflow int. Bounds 5..2 would
    // count -2 cells and are raised to 0.
    const qsizetype n1 = std::max<qsizetype>(0, qsizetype(upper1) - lower1 + 1);
    const qsizetype n2 = std::max<qsizetype>(0, qsizetype(upper2) - lower2 + 1);
    m_cells.resize(n1 * n2);
}

int VariantMatrix::LBound(int dimension) const
{
    if (dimension == 1) return m_lower1;
    if (dimension == 2) return m_lower2;
    Raise(kErrSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
}

int VariantMatrix::UBound(int dimension) const
{
    if (dimension == 1) return m_upper1;
    if (dimension == 2) return m_upper2;
    Raise(kErrSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
}

qsizetype VariantMatrix::offset(int i, int j) const
{
    if (i < m_lower1 || i > m_upper1 || j < m_lower2 || j > m_upper2)
        Raise(kErrSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    const qsizetype n2 = qsizetype(m_upper2) - m_lower2 + 1;
    // With bounds 1..3 and 0..4, n2 is 5 and cell (2, 3) lies at 1 * 5 + 3 = 8.
    return (qsizetype(i) - m_lower1) * n2 + (qsizetype(j) - m_lower2);
}

QVariant &VariantMatrix::operator()(int i, int j) { return m_cells[offset(i, j)]; }

const QVariant &VariantMatrix::operator()(int i, int j) const { return m_cells[offset(i, j)]; }

} // namespace Platform
