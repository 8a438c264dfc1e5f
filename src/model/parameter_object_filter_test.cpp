/*
 * Checks the parameter object filters by running a fixed set of probe ids, or an object with two
 * properties, through each one and comparing what it accepts. The tables ask every filter and its
 * clone the same question, so a Clone that loses a sub-filter or a setting shows up. The remaining
 * tests cover what a table cannot: how often sub-filters are asked, who owns them, and what
 * copying and assigning does to them.
 */
#include "model/parameter_object.h"
#include "model/parameter_object_filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zkx {
namespace {

using Ids = std::vector<NativeID>;

// Accepts the listed ids and, when given a counter, adds one to it per Accept call. The counter
// belongs to the test and must outlive the filter and its clones.
class IdListFilter : public ParameterObjectFilter {
public:
    IdListFilter(Ids ids, int* asked = nullptr) : ids_(std::move(ids)), asked_(asked) {}
    bool Accept(const ParameterObject& object) const override
    {
        if (asked_ != nullptr)
            ++*asked_;
        return std::find(ids_.begin(), ids_.end(), object.GetId()) != ids_.end();
    }
    std::unique_ptr<ParameterObjectFilter> Clone() const override
    {
        // The clone gets the same counter pointer, since combinators ask their clones and never
        // the filter the test made.
        return std::make_unique<IdListFilter>(ids_, asked_);
    }

private:
    Ids ids_;
    int* asked_;
};

// Three ids that the group 2 filter must accept, with one below and one above them. Accepted keeps
// this order and vectors compare element by element, so expected lists must follow it too.
const Ids kProbeIds = {0x10001, 0x20001, 0x20002, 0x2FFFF, 0x30001};

// The probe ids the filter accepts.
Ids Accepted(const ParameterObjectFilter& filter)
{
    Ids accepted;
    for (const NativeID id : kProbeIds) {
        // The object has no properties, so this helper suits only filters that judge by id.
        const ParameterObject object(id);
        if (filter.Accept(object))
            accepted.push_back(id);
    }
    return accepted;
}

TEST(ParameterObjectFilter, Answers)
{
    const ParameterObjectFilter all;
    const IdListFilter none(Ids{});
    const IdListFilter low({0x10001, 0x20001});
    const IdListFilter high({0x20001, 0x30001});
    const DravikZIVParameterFilter parameters;
    // The repeated id must not change the answer.
    const NativeIDListFilter listed({0x20001, 0x20001, 0x30001});

    struct Case {
        const char* what;
        std::unique_ptr<ParameterObjectFilter> filter;
        Ids accepted;
    };
    // "none" refuses every id, so in "OR with null" the acceptance can come only from the null
    // side, and in "AND with null" the refusal only from "none".
    Case cases[] = {
        {"base", all.Clone(), kProbeIds},
        {"group 2", parameters.Clone(), {0x20001, 0x20002, 0x2FFFF}},
        {"no ids listed", NativeIDListFilter({}).Clone(), {}},
        {"listed ids", listed.Clone(), {0x20001, 0x30001}},
        {"AND", std::make_unique<ParameterObjectFilterAND>(&low, &high), {0x20001}},
        {"OR", std::make_unique<ParameterObjectFilterOR>(&low, &high), {0x10001, 0x20001, 0x30001}},
        {"NOT", std::make_unique<ParameterObjectFilterNOT>(&parameters), {0x10001, 0x30001}},
        {"AND with null", std::make_unique<ParameterObjectFilterAND>(&none, nullptr), {}},
        {"null AND", std::make_unique<ParameterObjectFilterAND>(nullptr, &low), {0x10001, 0x20001}},
        {"AND of nulls", std::make_unique<ParameterObjectFilterAND>(nullptr, nullptr), kProbeIds},
        {"OR with null", std::make_unique<ParameterObjectFilterOR>(&none, nullptr), kProbeIds},
        {"NOT null", std::make_unique<ParameterObjectFilterNOT>(nullptr), {}},
        {"NOT none", std::make_unique<ParameterObjectFilterNOT>(&none), kProbeIds},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Accepted(*c.filter), c.accepted) << c.what;
        EXPECT_EQ(Accepted(*c.filter->Clone()), c.accepted) << "clone of " << c.what;
    }
}

TEST(ParameterObjectFilter, DifferentPropertyValues)
{
    const DifferentPropertyValuesFilter filter(L"value", L"value_2", DifferentPropertyValuesFilter::kDefaultRelTolerance,
                                               DifferentPropertyValuesFilter::kDefaultAbsTolerance);
    struct Case {
        const char* what;
        std::optional<zk::VariantValue> second;
        bool different;
    };
    // With first value 1.0 and second 1.0000001 the tolerance is about 1.0000001 * 2^-23, or
    // 1.19e-7, which covers the difference of 1e-7; 1.001 is off by 0.001 and is not covered. The
    // text "1" is not converted to a number, so it counts as different.
    const Case cases[] = {
        {"within the tolerance", zk::VariantValue(1.0000001), false},
        {"beyond it", zk::VariantValue(1.001), true},
        {"second missing", std::nullopt, true},
        {"second of another kind", zk::VariantValue(L"1"), true},
    };
    for (const Case& c : cases) {
        ParameterObject object(1);
        object.SetProperty(L"value", 1.0, zk::PropertySetMode::kCreateOrStore, nullptr);
        // Without a second value the property is not created at all, which is the missing-key
        // case.
        if (c.second)
            object.SetProperty(L"value_2", *c.second, zk::PropertySetMode::kCreateOrStore, nullptr);
        EXPECT_EQ(filter.Accept(object), c.different) << c.what;
        EXPECT_EQ(filter.Clone()->Accept(object), c.different) << "clone, " << c.what;
    }
}

TEST(ParameterObjectFilter, AndAsksBothSubFilters)
{
    int asked = 0;
    const IdListFilter none(Ids{}, &asked);
    const IdListFilter one({0x20001}, &asked);
    const ParameterObjectFilterAND both(&none, &one);
    // The first sub-filter refuses this id, so an AND that stopped there would leave the count at
    // 1.
    EXPECT_FALSE(both.Accept(ParameterObject(0x20001)));
    EXPECT_EQ(asked, 2);
}

TEST(ParameterObjectFilter, CombinatorsOwnClonesOfTheirSubFilters)
{
    auto low = std::make_unique<IdListFilter>(Ids{0x10001, 0x20001});
    auto high = std::make_unique<IdListFilter>(Ids{0x20001, 0x30001});
    ParameterObjectFilterAND both(low.get(), high.get());
    ParameterObjectFilterOR either(low.get(), high.get());
    ParameterObjectFilterNOT notLow(low.get());
    // The originals go before the first Accept call, so the answers below can come only from
    // clones the combinators hold.
    low.reset();
    high.reset();
    EXPECT_EQ(Accepted(both), Ids{0x20001});
    EXPECT_EQ(Accepted(either), (Ids{0x10001, 0x20001, 0x30001}));
    EXPECT_EQ(Accepted(notLow), (Ids{0x20002, 0x2FFFF, 0x30001}));

    // A clone outlives its original.
    auto original = std::make_unique<ParameterObjectFilterAND>(both);
    const std::unique_ptr<ParameterObjectFilter> clone = original->Clone();
    original.reset();
    EXPECT_EQ(Accepted(*clone), Ids{0x20001});
}

TEST(ParameterObjectFilter, AssignmentReplacesTheSubFilters)
{
    const IdListFilter low({0x10001, 0x20001});
    const IdListFilter high({0x20001, 0x30001});
    const DravikZIVParameterFilter parameters;

    ParameterObjectFilterAND target(&low, &high);
    {
        // The source dies at the end of this block, so the target must have cloned its
        // sub-filters. The null second side accepts, which leaves the group 2 answer alone.
        const ParameterObjectFilterAND source(&parameters, nullptr);
        target = source;
    }
    EXPECT_EQ(Accepted(target), (Ids{0x20001, 0x20002, 0x2FFFF}));
    // Assigning through a reference gives a self-assignment without the plain "target = target"
    // that some compilers warn about.
    ParameterObjectFilterAND& self = target;
    target = self;
    EXPECT_EQ(Accepted(target), (Ids{0x20001, 0x20002, 0x2FFFF}));

    ParameterObjectFilterOR either(&low, nullptr);
    // Before this the null side accepted all five probes; afterwards 0x20002 and 0x2FFFF must drop
    // out.
    either = ParameterObjectFilterOR(&low, &high);
    EXPECT_EQ(Accepted(either), (Ids{0x10001, 0x20001, 0x30001}));
    ParameterObjectFilterOR& sameOr = either;
    either = sameOr;
    EXPECT_EQ(Accepted(either), (Ids{0x10001, 0x20001, 0x30001}));

    ParameterObjectFilterNOT notLow(&low);
    // A null sub-filter must replace the old one too: had the old one stayed, three probes would
    // still be accepted.
    notLow = ParameterObjectFilterNOT(nullptr);
    EXPECT_TRUE(Accepted(notLow).empty());
    ParameterObjectFilterNOT& sameNot = notLow;
    notLow = sameNot;
    EXPECT_TRUE(Accepted(notLow).empty());
}

} // namespace
} // namespace zkx
