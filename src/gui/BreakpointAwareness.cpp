/*
 * Enters each breakpoint-aware object in one process-wide registry on construction and takes it
 * out again on destruction.
 */
#include "gui/BreakpointAwareness.h"

BreakpointAwareness::BreakpointAwareness()
{
    BreakpointRegistry::getInstance().addAwareness(this);
}

BreakpointAwareness::~BreakpointAwareness()
{
    BreakpointRegistry::getInstance().removeAwareness(this);
}

void BreakpointAwareness::onBreakpointChanged(const BreakpointChange&) {}

BreakpointRegistry& BreakpointRegistry::getInstance()
{
    static BreakpointRegistry registry;
    return registry;
}
