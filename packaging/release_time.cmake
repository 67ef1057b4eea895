# Read by cpack before it packs: the archives' times come from SOURCE_DATE_EPOCH, which is the
# latest release's time unless whoever packs sets it.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} ${CPACK_WEALTHSIM_RELEASE_TIME})
endif()
