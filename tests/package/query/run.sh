./shop
echo "from totals:"
./shop totals
echo "from price:"
./shop price
