/*
 * Defines the abstract control's virtual destructor out of line.
 */
#include "upserver/ContentViewControl.h"

upserver::ContentViewControl::~ContentViewControl() = default;
