/*
 * Creates the processor for a kind of combination and, on demand, the typed inner processors that
 * do the computing. CreateChannelProcessor picks the class by kind and the variant by version.
 * GetProcessorIntern then makes the inner processor for an element type at the first request and
 * keeps it, so later requests for that type get the same object.
 */
#include <map>
#include <memory>

#include "base/RefCounted.h"
#include "liroImpl/model/PluginVersion.h"
#include "liroImpl/model/com/ElementType.h"
#include "liroImpl/model/com/Guarded.h"
#include "liroImpl/processors/AggregationProcessor.h"
#include "liroImpl/processors/ElementwiseProcessor.h"
#include "liroImpl/processors/ProcessorFactory.h"

namespace qo::qar::liroImpl {
namespace {

// A processor as the script names it. It owns one inner processor for each element type asked for.
template <template <class> class Intern>
class tChannelProcessorImpl final : public RefCounted<IChannelProcessorImpl> {
public:
    explicit tChannelProcessorImpl(ProcessorVariant variant) : m_variant(variant) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
        return AnswerQuery<IChannelProcessorImpl>(this, id, out);
    }

    // For a code that is no element type it succeeds and gives nothing.
    HRESULT GetProcessorIntern(enumDataType type, IChannelProcessorIntern** out) override {
        if (!out)
            return E_POINTER;
        if (!com::IsElementType(type))
            return S_OK;
        return com::Guarded([&] {
            // The look-up inserts an empty entry for a new type. If making the processor throws,
            // the entry stays null and the next request tries again.
            std::unique_ptr<ProcessorIntern>& intern = m_interns[type];
            if (!intern) {
                // Turns the type code known at run time into the template argument T that the
                // inner processor needs.
                com::VisitElementType(type, [&]<class T>(std::type_identity<T>) {
                    intern = std::make_unique<Intern<T>>(*this, type, m_variant);
                });
            }
            return HandOut(intern.get(), out);
        });
    }

private:
    ProcessorVariant m_variant;
    std::map<enumDataType, std::unique_ptr<ProcessorIntern>> m_interns;
};

using AggregationChannelProcessorImpl = tChannelProcessorImpl<CAggregationChannelProcessorInternImpl>;
using AdditionChannelProcessorImpl = tChannelProcessorImpl<CAdditionChannelProcessorInternImpl>;
using MultiplyChannelProcessorImpl = tChannelProcessorImpl<CMultiplyChannelProcessorInternImpl>;

}  // namespace

ComPtr<IChannelProcessorImpl> CreateChannelProcessor(ProcessorKind kind, double version) {
    // The boundary belongs to the newer behaviour: a version of 1.6 gives kRaw, and 1.7 itself
    // gives kScaled.
    const auto variant = version < kVersion1_7 ? ProcessorVariant::kRaw : ProcessorVariant::kScaled;
    if (kind == ProcessorKind::kConcat)
        return MakeCom<AggregationChannelProcessorImpl>(variant);
    if (kind == ProcessorKind::kAdd)
        return MakeCom<AdditionChannelProcessorImpl>(variant);
    // Every kind other than kConcat and kAdd ends up here.
    return MakeCom<MultiplyChannelProcessorImpl>(variant);
}

}  // namespace qo::qar::liroImpl
