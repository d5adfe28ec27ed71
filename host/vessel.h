// A vessel of the simulation, as the host shows it to modules.
#pragma once

#include "host/api_export.h"
#include "host/types.h"

struct VesselRecord;  // the host's own data, never seen by modules

class HOST_API VESSEL {
 public:
  explicit VESSEL(VesselRecord* record);
  VESSEL(const VESSEL&) = delete;
  VESSEL& operator=(const VESSEL&) = delete;

  // The vessel's name: a zero-terminated text that lives as long as the
  // vessel. The host hands out its own buffer; modules only read it.
  char* GetName() const;

 private:
  VesselRecord* record;
};
