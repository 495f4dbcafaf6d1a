#ifndef TESTS_SUPPORT_PROBETEST_H
#define TESTS_SUPPORT_PROBETEST_H

#include <gtest/gtest.h>

#include <vector>

#include "ProbeObject.h"
#include "cocoa/CCPoolManager.h"
#include "script_support/CCScriptSupport.h"

// A container test with its own autorelease pool and probes that record their deaths;
// the fixture keeps one reference to each probe until the end of the test.
class ProbeTest : public ::testing::Test
{
protected:
    void SetUp() override { engine2d::CCPoolManager::sharedPoolManager()->push(); }

    void TearDown() override
    {
        for (ProbeObject* probe : probes)
        {
            probe->release();
        }
        engine2d::CCPoolManager::purgePoolManager();
        engine2d::CCScriptEngineManager::purgeSharedManager();
    }

    ProbeObject* probe(int tag)
    {
        probes.push_back(new ProbeObject(&deaths, tag));
        return probes.back();
    }

    std::vector<ProbeObject*> probes;
    std::vector<int> deaths;
};

#endif
