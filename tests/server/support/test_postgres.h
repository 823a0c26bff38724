#pragma once
// PostgreSQL for the service's tests. scripts/test starts one private cluster and names it
// in TOVEKIN_TEST_POSTGRES (its admin URL); each test program makes fresh databases in it.
// A test that must stop or restart the server starts a cluster of its own.

#include <optional>
#include <string>
#include <string_view>

#include "files/error.h"

// The admin URL from TOVEKIN_TEST_POSTGRES, or nullopt when the tests run without one.
std::optional<std::string> test_postgres_admin_url();

// `url` with its user and database replaced (a postgresql:// URL as the cluster prints).
std::string postgres_url_for(std::string_view url, std::string_view user,
                             std::string_view database);

// A PostgreSQL URL on a loopback port where nothing listens (free a moment ago).
std::string unreachable_postgres_url();

// Creates an empty database, owned by the role tovekin, in the cluster at `admin_url`.
// Its URL, for the role tovekin. DatabaseUnavailable when the cluster cannot be reached.
Result<std::string> create_test_database(std::string_view admin_url);

// A cluster of the test's own, in a temporary folder, stopped and removed when it goes.
struct PrivateCluster {
    std::string dir;
    std::string admin_url;
    PrivateCluster() = default;
    PrivateCluster(const PrivateCluster&) = delete;
    PrivateCluster& operator=(const PrivateCluster&) = delete;
    ~PrivateCluster();
};

// Starts one (tests/support/postgres-cluster start). Fails with DatabaseUnavailable.
Result<void> start_private_cluster(PrivateCluster& cluster);
// The server stopped and started again, on the same port.
Result<void> restart_private_cluster(const PrivateCluster& cluster);
Result<void> stop_private_cluster(const PrivateCluster& cluster);
