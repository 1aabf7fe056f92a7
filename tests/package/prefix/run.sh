./pair
