#pragma once

#include <QMetaType>
#include <QVariant>
#include <QVector>

namespace Platform {

// A two-dimensional array of variants with its own lower and upper bound per
// dimension (first index the field, second the object, for the object list array).
// An upper bound below its lower bound makes that dimension empty.
class VariantMatrix {
public:
    VariantMatrix() = default;
    VariantMatrix(int lower1, int upper1, int lower2, int upper2);

    int LBound(int dimension) const; // dimension 1 or 2
    int UBound(int dimension) const;

    // Raise kErrSubscriptOutOfRange outside the bounds.
    QVariant &operator()(int i, int j);
    const QVariant &operator()(int i, int j) const;

    bool operator==(const VariantMatrix &other) const = default;

private:
    qsizetype offset(int i, int j) const;

    int m_lower1 = 0, m_upper1 = -1, m_lower2 = 0, m_upper2 = -1;
    QVector<QVariant> m_cells;
};

} // namespace Platform

Q_DECLARE_METATYPE(Platform::VariantMatrix)
