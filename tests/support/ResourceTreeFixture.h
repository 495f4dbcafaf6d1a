#ifndef TESTS_SUPPORT_RESOURCETREEFIXTURE_H
#define TESTS_SUPPORT_RESOURCETREEFIXTURE_H

#include <gtest/gtest.h>

#include "TempDir.h"
#include "cocoa/CCPoolManager.h"
#include "platform/CCFileUtils.h"
#include "platform/linux/CCFileUtilsLinux.h"

// A resource root and a writable directory of the test's own, handed to the file
// utilities; everything the test touched is purged afterwards.
class ResourceTreeFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine2d::CCFileUtilsLinux::setResourceRoot(resources.path());
        engine2d::CCFileUtilsLinux::setWritableDirectory(writable.path());
    }

    void TearDown() override
    {
        engine2d::CCFileUtils::purgeFileUtils();
        engine2d::CCFileUtilsLinux::setResourceRoot("");
        engine2d::CCFileUtilsLinux::setWritableDirectory("");
        engine2d::CCPoolManager::purgePoolManager();
    }

    engine2d::CCFileUtils* fileUtils() { return engine2d::CCFileUtils::sharedFileUtils(); }

    testkit::TempDir resources;
    testkit::TempDir writable;
};

#endif
