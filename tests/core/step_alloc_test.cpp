// The tick works on the fixed tables only: stepping a busy network allocates
// nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "StepHelpers.h"
#include "TestNetwork.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace ovr;
using namespace ovr::test;

TEST(Step, AllocatesNothing) {
    TestNetwork t;
    Network& n = *t;
    n.setPanel(nullptr);  // the recording panel keeps its calls in strings
    n.setFrame(nullptr);
    // Through START, CALL and into RUN with a mail, a PING and noise.
    steps(n, 300);
    n.LSI_Reg16_Write_Low(2, Reg::MR0CR, MRxCR::RDY);
    n.LSI_Reg16_Write_Low(1, Reg::MSCR, 3);
    n.LSI_Reg16_Write_High(1, Reg::MSCR, MSCR::SEND | 0x10);
    n.LSI_Reg16_Write_Low(3, Reg::QCR, QCR::PING | 0x30);
    const long before = allocations.load();
    ASSERT_GT(before, 0);  // the counting operator new is the one in use
    for (int i = 0; i < 3000; ++i) {
        if (i == 1000) n.NoiseBurst = VbTrue;
        if (i == 1500) n.JackPlugged[2] = VbFalse;
        if (i == 2000) n.JackPlugged[2] = VbTrue;
        n.LSI_Step();
    }
    EXPECT_EQ(allocations.load(), before);
    EXPECT_NE(n.RegL(2, Reg::MR0CR) & MRxCR::RCV, 0);  // the mail went through
}
