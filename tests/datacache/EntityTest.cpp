#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "datacache/HostMemoryTest.h"
#include "datacache/entity/BaseElement.h"
#include "datacache/entity/IdText.h"
#include "datacache/entity/InstanceQueries.h"
#include "host/HostModel.h"

namespace DataCache {
namespace {

// Is called "it", and related to all instances of its entity.
struct Thing : InstElem {
    using InstElem::InstElem;

    void GetValues(ToAttrRequestDa& request) override {
        const auto all = GetEntity().GetInstances();
        const auto count = static_cast<std::int32_t>(std::min<std::size_t>(all.size(), request.GetCount()));
        if (request.GetAttributeName() == L"name")
            request.Values().SetValue(L"it");
        else
            WriteHandles(request.Values(), count, count, [&](std::size_t i) -> InstElem& { return *all[i]; });
    }
    std::uint32_t GetValueCount(plugin::IAttributeDescriptor&) override { return 0; }
    void GetInstanceAttributes(qo::pkl::Vector<ToNamedValuesDa>&) override {}
};

struct Things : EntityElem {
    using EntityElem::EntityElem;

    std::shared_ptr<Thing> Add(const wchar_t* id) {
        auto thing = std::make_shared<Thing>(*this);
        AddInstance(id, thing);
        return thing;
    }
    void LoadInstances() override { load(); }

    std::function<void()> load = [] {};
};

struct Model : BaseElement {
    void Load(plugin::IModelDefinition&) override {}
    StringBase GetName() override { return {}; }
    StringBase GetDescription() override { return {}; }
};

class Entity : public liro::test::HostMemoryTest {
protected:
    Entity() {
        model.AddEntity(L"mqx_channel", std::make_unique<Things>(model, &hostModel->Entity(L"mqx_channel")));
    }

    Things& things() { return static_cast<Things&>(model.EntityByName(L"MQX_Channel")); }

    qo::ComPtr<liro::standin::HostModel> hostModel = qo::MakeCom<liro::standin::HostModel>();
    Model model;
};

TEST_F(Entity, KeepsNothingOfAFailedLoadAndNeverRepeatsAGoodOne) {
    things().load = [&] {
        things().Add(L"0");
        throw cErrCodeDa::kOutOfMemory;
    };
    EXPECT_CODE(81, things().GetInstanceCount());

    int loads = 0;
    things().load = [&] { ++loads; };
    EXPECT_CODE(34, things().GetInstanceById(L"0"));
    EXPECT_EQ(things().GetInstanceCount(), 0U);
    model.LoadAllEntities();
    EXPECT_EQ(loads, 1);
}

TEST_F(Entity, HoldsAnInstanceOnceAndGivesAnIdToTheLastThatTookIt) {
    const auto first = things().Add(L"a");
    things().AddInstance(L"b", first);
    const auto second = things().Add(L"B");
    EXPECT_EQ(things().GetInstanceCount(), 2U);
    EXPECT_EQ(first->GetId(), L"b");
    EXPECT_EQ(&things().GetInstanceById(L"b"), second.get());
    second->SetId(L"c");
    EXPECT_EQ(&model.ResolveReference(model.ReferenceOf(*second)), second.get());

    EXPECT_CODE(34, Thing(things()).GetId());
    EXPECT_CODE(16, things().AddInstance(L"d", nullptr));
    EXPECT_CODE(31, model.AddEntity(L"x", nullptr));
    EXPECT_CODE(42, model.AddEntity(L"MQX_CHANNEL", std::make_unique<EntityElem>(model, nullptr)));
    EXPECT_TRUE(things().ContainsInstance(first.get()));
}

TEST_F(Entity, TemporaryIdsResolveUnderAnyName) {
    things().AddTemporaryInstance(std::make_shared<Thing>(things()));
    things().AddTemporaryInstance(std::make_shared<Thing>(things()));
    EXPECT_EQ(model.ReferenceOf(model.ResolveReference(L"<any>#2</any>")), L"<mqx_channel>#2</mqx_channel>");
    EXPECT_CODE(16, model.ResolveReference(L"<mqx_channel>#3</mqx_channel>"));
}

TEST_F(Entity, AHandleThatCannotBeMadeLeavesNoArray) {
    const auto good = things().Add(L"0");
    Thing nameless(model.EntityByName(L"unknown"));
    ToValuesDa values;
    const auto instanceAt = [&](int i) -> InstElem& { return i == 0 ? *good : nameless; };
    EXPECT_CODE(31, WriteHandles(values, 2, 2, instanceAt));
    EXPECT_FALSE(values.IsReserved());
    EXPECT_EQ(Blocks(), 0);
}

TEST_F(Entity, HandlesOfOneInstanceAreTheSameUnlessTheHostTellsThemApart) {
    const auto thing = things().Add(L"0");
    const auto a = thing->CreatePluginInstance();
    const auto b = thing->CreatePluginInstance();
    EXPECT_FALSE(a->IsSame(things().Add(L"1")->CreatePluginInstance().Get()));
    EXPECT_EQ(ToValuesDa().SetValue(a.Get()), ToValuesDa().SetValue(b.Get()));
    EXPECT_CODE(82, a->GetHostData());
    int marks[2];
    a->SetHostData(&marks[0]);
    EXPECT_TRUE(a->IsSame(b.Get()) && b->IsSame(a.Get()));
    b->SetHostData(&marks[1]);
    EXPECT_FALSE(a->IsSame(b.Get()));

    ToValuesDa().SetValue(qo::Query<IPluginInstanceDa>(a.Get()).Detach()).ReleaseAndClear();
    EXPECT_EQ(qo::Query<IUnknown>(a.Get()).Detach()->Release(), 1U);
}

TEST_F(Entity, AnswersQueriesByAttributeName) {
    const auto first = things().Add(L"0");
    const auto second = things().Add(L"1");
    EXPECT_EQ(NameOf(*first), L"it");
    EXPECT_EQ(RelatedInstance(*second, L"group"), first.get());
    EXPECT_EQ(RelatedInstances(*first, L"group"), (std::vector<InstElem*>{first.get(), second.get()}));
    EXPECT_CODE(21, AttributeValues(*first, L"unknown"));
}

TEST(IdText, ReadsBack) {
    std::uint32_t group = 0;
    std::uint32_t channel = 0;
    EXPECT_TRUE(ParseId(IdText(12, UINT32_MAX), group, channel));
    EXPECT_TRUE(group == 12 && channel == UINT32_MAX);
    EXPECT_FALSE(ParseId(IdText(3), group, channel));
    std::uint32_t position = 0;
    EXPECT_TRUE(ParseId(StringBase(L" 7"), position));
    EXPECT_EQ(position, 7u);
    for (const wchar_t* number : {L"-1", L"+1", L" -1"})
        EXPECT_FALSE(ParseId(StringBase(number), position)) << number;
    for (const wchar_t* pair : {L"1 -2", L"+1 2", L"1 +2"})
        EXPECT_FALSE(ParseId(StringBase(pair), group, channel)) << pair;
}

}  // namespace
}  // namespace DataCache
